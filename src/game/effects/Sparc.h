#pragma once
// One particle of a burst, in field units; alive while its life is above 0.
#include "core/Types.h"

struct Sparc {
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;  // field units per frame
    double vy = 0.0;
    double life = 0.0;      // falls by 0.125 a frame
    i32 directionFrame = 0;  // the spark picture's direction, 0-31
};
