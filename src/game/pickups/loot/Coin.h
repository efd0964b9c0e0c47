#pragma once
// A spinning coin: it bursts upward, falls, bounces on the floor and off the side walls, and
// leaves once its bounces have died down.
#include "game/pickups/Pickup.h"

class Coin : public Pickup {
public:
    static constexpr i32 POINTS = 1750;

    Coin(double x, double y);
    ~Coin() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;

    double vx;
    double vy;
};
