#pragma once
// The default weapon's crystal: flies straight and speeds up by one unit per frame.
#include "game/weapons/PlayerShot.h"

class ShotDefault : public PlayerShot {
public:
    ShotDefault(i32 playerIndex, double x, double y, double angle, i32 nominalDamage);
    ~ShotDefault() override = default;
    void frame() override;

    double speed = 0.0;
    double angle;
};
