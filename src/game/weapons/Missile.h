#pragma once
// The players' smart bomb: flies from the ship to the middle of the field, accelerating and
// trailing smoke, and there every enemy takes a heavy blow and every enemy shot goes.
#include "game/weapons/PlayerShot.h"

class Missile : public PlayerShot {
public:
    static constexpr double TARGET_X = 320.0;
    static constexpr double TARGET_Y = 200.0;
    static constexpr i32 BLAST_DAMAGE = 2500;

    Missile(i32 playerIndex, double x, double y);
    ~Missile() override = default;
    void frame() override;

    double heading;
    double trailAngle;
    double speed = 0.0;

private:
    // How far the target point still lies ahead along the heading; negative once passed.
    double distanceAhead() const;
    void detonate();
};
