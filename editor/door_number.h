#pragma once
// A door number as the operator types it: a single-precision value, which
// the commands check against the door count and then round.

// A door number typed as a single-precision value names the nearest door,
// a half going to the even neighbour.
int roundedDoorNumber(float typed);

// Whether a typed door number lies within 1 to the door count, compared
// before any rounding.
inline bool isDoorInRange(float typed, int count) {
    return !(typed < 1.0f || typed > static_cast<float>(count));
}
