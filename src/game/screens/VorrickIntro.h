#pragma once
// A bird of the title sequence flying straight across at its own speed; faster birds are drawn
// larger, and one that flees flaps twice as fast.
#include "game/objects/PingPong.h"
#include "game/objects/Sprite.h"

class SurfaceChain;

class VorrickIntro : public Sprite {
public:
    // The picture strip by speed: left-facing below 0, then larger from 2 and from 4.
    VorrickIntro(double x, double y, double speed);
    ~VorrickIntro() override = default;
    void frame() override;

    double speed;
    PingPong flap;
    SurfaceChain* pChain;
    bool bFleeing = false;
};
