#pragma once
// A bird of the block formations: it stands still until its delay is up, flies its entry path to
// its home place, rests there swaying with the formation, and now and then dives at a player's
// ship and loops back home.
#include "game/enemies/base/Enemy.h"
#include "game/objects/PingPong.h"

class VorrickFormation : public Enemy {
public:
    enum State : i32 { WAITING = 0, ENTERING = 1, RETURNING = 2, HOME = 3, DIVING = 4 };
    static constexpr double ENTRY_SPEED = 10.0;
    static constexpr i32 DIVE_CHANCE_RANGE = 10000;  // a resting bird dives with chance system in this
    static constexpr double LOOP_TANGENT = -25.0;     // times the speed: rise before swooping

    // Not placed: the spawner sets the entry point and queues the entry path.
    VorrickFormation(double homeX, double homeY, i32 colour, double delay);
    ~VorrickFormation() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;
    void onPathEnd() override;
    void onStateChanged() override;

    PingPong anim;
    i32 colour;
    double homeX;
    double homeY;

private:
    void widenFormationBox() const;
    void startDive();
};
