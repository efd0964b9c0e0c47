#pragma once
// Food a destroyed bird throws out: it bursts out in a random direction, falls and bounces on the
// floor, then lies there a little while and vanishes. It does not bounce off the side walls.
#include "game/pickups/Pickup.h"

class ThrownFood : public Pickup {
public:
    ~ThrownFood() override = default;

    i32 framesLeft = 0;  // 0: not counting
    double vx;
    double vy;

protected:
    ThrownFood(double x, double y);
    // One frame of flight under this gravity; true while the food lies at rest on the floor.
    bool fly(double gravity);
};
