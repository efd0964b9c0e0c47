#pragma once
// A vorrick leg: food. It bursts out in a random direction, spins, falls and bounces on the
// floor, then lies there a little while and vanishes. It does not bounce off the side walls.
#include "game/pickups/Pickup.h"

class VorrickLeg : public Pickup {
public:
    static constexpr i32 POINTS = 250;

    VorrickLeg(double x, double y);
    ~VorrickLeg() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;

    i32 framesLeft = 0;  // 0: not counting
    double vx;
    double vy;
    double angle;
    double spin;  // radians per frame
};
