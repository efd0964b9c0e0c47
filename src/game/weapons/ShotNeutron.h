#pragma once
// The neutron weapon's zigzag: flies straight at a constant speed; stronger ones look bigger.
#include "game/weapons/PlayerShot.h"

class ShotNeutron : public PlayerShot {
public:
    static constexpr double SPEED = 14.0;

    ShotNeutron(i32 playerIndex, double x, double y, double angle, i32 nominalDamage);
    ~ShotNeutron() override = default;
    void frame() override;

    double speed = SPEED;
    double angle;
};
