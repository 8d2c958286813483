/*
 * Rounds a typed door number to int.
 */
#include "editor/door_number.h"

#include "screen/number_text.h"

int roundedDoorNumber(float typed) {
    // The cast is undefined beyond int's range, so range-check first.
    return static_cast<int>(nearestWhole(typed));
}
