#pragma once
// A weapon in one of three colours (the weapon index): collecting it switches to that weapon, or
// powers it up when it is the one in use, and pays a weapon award.
#include "game/pickups/Pickup.h"

class GiftBox : public Pickup {
public:
    static constexpr i32 COLOURS = 3;

    GiftBox(double x, double y, i32 colour);
    ~GiftBox() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;

    double fallSpeed = 0.0;
    i32 colour;
};
