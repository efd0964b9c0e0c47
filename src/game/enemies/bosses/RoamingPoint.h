#pragma once
// Where the boss and the sergeant fly next: a random point of the upper field, y drawn first.
#include "platform/system/Random.h"

struct RoamingPoint {
    static RoamingPoint draw()
    {
        RoamingPoint point;
        point.y = platform::random() % 240 + 40;
        point.x = platform::random() % 560 + 40;
        return point;
    }

    double x = 0.0;
    double y = 0.0;
};
