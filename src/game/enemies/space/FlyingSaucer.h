#pragma once
// The bonus enemy: it crosses the field once from left to right, humming with the hum panned
// along with it, and drops purple zigzag shots straight down at a fixed rhythm. It moves itself.
#include "game/enemies/base/Enemy.h"

class SoundChannel;

class FlyingSaucer : public Enemy {
public:
    static constexpr double GONE_X = 680.0;

    FlyingSaucer(double x, double y);
    // The hum lasts until the saucer is deleted, shot down or flown off.
    ~FlyingSaucer() override;
    void frame() override;
    void die(i32 playerIndex) override;

    // -1 at the field's left edge, 1 at its right, in single precision; the channel clamps it.
    static float panFor(double x);

    SoundChannel* engineSound = nullptr;  // owned
};
