#pragma once
// A big bird that roams the upper field from one random point to the next, lays eggs wherever it
// is, pays 50 points and loses a feather with every hit, and goes off in a shower of vorrick
// legs, smoke and sparks with a shake of the screen.
#include "game/enemies/base/Enemy.h"
#include "game/objects/PingPong.h"

class VorrickBoss : public Enemy {
public:
    static constexpr i32 HIT_POINTS_PAID = 50;
    static constexpr i32 EGG_CHANCE = 10;
    static constexpr i32 LEGS_SHED = 20;
    static constexpr i32 SHAKE = 22;

    // Above the field at x; it starts roaming at once.
    explicit VorrickBoss(double x);
    ~VorrickBoss() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;
    void onPathEnd() override;

    PingPong anim;
};
