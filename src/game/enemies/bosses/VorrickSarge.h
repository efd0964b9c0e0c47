#pragma once
// A sergeant bird: it drops in to its post, then moves from one random point to the next; at each
// stop it trembles for two seconds and fires a fan of three purple zigzag shots. It lays no eggs.
#include "game/enemies/base/Enemy.h"
#include "game/objects/PingPong.h"

class VorrickSarge : public Enemy {
public:
    enum State : i32 { ARRIVING = 1, MOVING = 2, TREMBLING = 3, FIRING = 4 };
    static constexpr double POST_Y = 100.0;
    static constexpr double TREMBLE_TIME = 2.0;
    static constexpr double TREMBLE_REACH = 10.0;

    VorrickSarge(double x, double y);
    ~VorrickSarge() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;
    void onPathEnd() override;
    void onStateChanged() override;

    PingPong anim;

private:
    void fireFan();
};
