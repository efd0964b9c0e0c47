#pragma once
// A roast bird: much food and an appetite award. It falls more gently than a leg.
#include "game/pickups/food/ThrownFood.h"

class RoastVorrick : public ThrownFood {
public:
    static constexpr i32 AWARD_POINTS = 10000;
    static constexpr i32 FOOD = 10;

    RoastVorrick(double x, double y);
    ~RoastVorrick() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;
};
