#pragma once
// A vorrick leg: food. It spins while it flies and stops spinning once it lies on the floor.
#include "game/pickups/food/ThrownFood.h"

class VorrickLeg : public ThrownFood {
public:
    static constexpr i32 POINTS = 250;

    VorrickLeg(double x, double y);
    ~VorrickLeg() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;

    double angle;
    double spin;  // radians per frame
};
