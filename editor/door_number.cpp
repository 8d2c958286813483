#include "editor/door_number.h"

#include <cmath>

int roundedDoorNumber(float typed) {
    // The default rounding mode rounds a half to the even neighbour.
    return static_cast<int>(std::nearbyint(typed));
}
