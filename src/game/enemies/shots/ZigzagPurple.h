#pragma once
// The purple zigzag bolt of the sergeant, the saucer and the mother egg, drawn turned along its
// direction; it leaves the game once its image is off the screen.
#include "game/enemies/shots/EnemyShot.h"

class ZigzagPurple : public EnemyShot {
public:
    static constexpr double VETERAN_BONUS = 3.0;

    // Faster when the first player plays veteran.
    ZigzagPurple(double x, double y, double angle, double speed);
    ~ZigzagPurple() override = default;
    void frame() override;

    double vx;
    double vy;
};
