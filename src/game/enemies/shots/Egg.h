#pragma once
// An egg laid by a bird or the boss: it flies in a straight line and splats with a sound and a
// short animation when it comes near the bottom of the field.
#include "game/enemies/shots/EnemyShot.h"

class Egg : public EnemyShot {
public:
    static constexpr double SPLAT_Y = 450.0;
    static constexpr double VETERAN_BONUS = 2.0;

    // Faster when the first player plays veteran.
    Egg(double x, double y, double angle, double speed);
    ~Egg() override = default;
    void frame() override;

    double vx;
    double vy;
};
