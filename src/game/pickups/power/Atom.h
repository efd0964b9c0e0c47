#pragma once
// A weapon power-up that falls straight down. A capped atom does nothing for a weapon already at
// level 3 or more and falls on for the other player.
#include "game/pickups/Pickup.h"

class Atom : public Pickup {
public:
    Atom(double x, double y, bool capped);
    ~Atom() override = default;
    void frame() override;
    void collect(ShipControls* ship) override;

    double fallSpeed;
    u8 bCapped;
};
