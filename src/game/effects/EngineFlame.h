#pragma once
// The exhaust flame under a fighter. Its owner places it and asks for a power every frame; the
// flame grows or shrinks one step a frame towards it, flickers between two pictures on alternate
// engine frames, and with a trail burns at full power and leaves smoke in the running game.
#include "game/objects/Sprite.h"

class EngineFlame : public Sprite {
public:
    static constexpr i32 FULL_POWER = 5;

    EngineFlame();
    ~EngineFlame() override = default;
    // Nothing at all while not visible.
    void frame() override;

    i32 power = 0;  // asked for by the owner, 0-5
    i32 currentPower = 0;
    i32 flickerStep = 1;  // picture offset on odd engine frames
    bool bVisible = true;
    bool bTrail = false;

private:
    void leaveSmoke();
};
