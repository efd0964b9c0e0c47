#pragma once
// A bird that turns along its path (a rotation strip of 32 headings of 8 wing frames). After its
// scripted path it chases a point near a random player's ship, or leaves the field.
#include "game/enemies/base/Enemy.h"
#include "game/objects/PingPong.h"

class VorrickAttack : public Enemy {
public:
    static constexpr i32 WING_FRAMES = 8;
    static constexpr i32 HEADINGS = 32;
    static constexpr double START_SPEED = 5.0;

    VorrickAttack(double x, double y, double delay);
    ~VorrickAttack() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;
    void onPathEnd() override;

    PingPong anim;
    double heading;  // radians; starts facing down
    u8 bLeaving = 0;  // leaves once outside the field and moving away
};
