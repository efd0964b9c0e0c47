#pragma once
// The plain bird: it waits out its delay, then wanders from one random point of the upper field
// to the next for good, laying eggs now and then.
#include "game/enemies/base/Enemy.h"
#include "game/objects/PingPong.h"

class VorrickBasic : public Enemy {
public:
    VorrickBasic(double x, double y, i32 colour, double delay);
    ~VorrickBasic() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;
    // The next random point: y first, then x.
    void onPathEnd() override;

    PingPong anim;
    i32 colour;
};
