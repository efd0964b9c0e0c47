#pragma once
// A bouncing integer counter: moves by its direction at each step and turns at its bounds. The
// formation's sway and many wing and flutter animations run on one.
#include "core/Types.h"

class PingPong {
public:
    PingPong() = default;
    PingPong(i32 minimum, i32 maximum, i32 value, i32 direction);

    // A value of -1 draws a start below maximum, a direction of 0 draws +1 or -1 (in that order).
    void init(i32 minimum, i32 maximum, i32 value, i32 direction);
    // Turns at a bound (before moving), moves, and keeps the value inside the bounds.
    i32 step();

    i32 minimum = 0;
    i32 maximum = 0;
    i32 value = 0;
    i32 direction = 0;
};
