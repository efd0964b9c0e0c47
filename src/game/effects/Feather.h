#pragma once
// A feather knocked off a bird: it flutters through its pictures, brakes its start velocity to
// nothing while falling steadily, and vanishes after its frames are spent.
#include "game/objects/PingPong.h"
#include "game/objects/Sprite.h"

class Feather : public Sprite {
public:
    static constexpr double FALL_PER_FRAME = 2.0;
    static constexpr double BRAKE_PER_FRAME = 0.5;

    Feather(double x, double y);
    ~Feather() override = default;
    void frame() override;

    double vx;  // whole numbers -10..9 at the start, field units per frame
    double vy;
    i32 framesLeft;  // 50-99 at the start
    PingPong flutter;
};
