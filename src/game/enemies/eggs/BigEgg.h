#pragma once
// A large falling egg that can be shot: destroyed on screen, it hatches a plain bird. The fall
// speed is kept in the mover's speed; the mover is not used otherwise.
#include "game/enemies/base/Enemy.h"

class BigEgg : public Enemy {
public:
    BigEgg(double x, double y, i32 speed);
    ~BigEgg() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
};
