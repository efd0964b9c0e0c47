#pragma once
// A bird floating straight down under an umbrella. Shot on screen, the umbrella bursts and frees
// a plain bird a little lower.
#include "game/enemies/base/Enemy.h"
#include "game/objects/PingPong.h"

class VorrickUmbrella : public Enemy {
public:
    static constexpr i32 FREED_COLOUR = 4;
    static constexpr double FREED_DROP = 12.0;

    VorrickUmbrella(double x, double y);
    ~VorrickUmbrella() override = default;
    void frame() override;
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;

    PingPong anim;  // the fall speed is the mover's speed
};
