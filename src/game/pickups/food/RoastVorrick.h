#pragma once
// A roast bird: much food and an appetite award. It bursts out, falls gently and bounces on the
// floor, then lies there a little while and vanishes.
#include "game/pickups/Pickup.h"

class RoastVorrick : public Pickup {
public:
    static constexpr i32 AWARD_POINTS = 10000;
    static constexpr i32 FOOD = 10;

    RoastVorrick(double x, double y);
    ~RoastVorrick() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;

    i32 framesLeft = 0;  // 0: not counting
    double vx;
    double vy;
};
