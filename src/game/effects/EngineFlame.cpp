#include "game/effects/EngineFlame.h"

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Smoke.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"

EngineFlame::EngineFlame() : Sprite(0.0, 0.0, nullptr) {}

void EngineFlame::frame()
{
    if (!bVisible) return;
    i32 target = power;
    if (bTrail) {
        target = FULL_POWER;
        if (gameGlobal()->settings.detail == 1) leaveSmoke();
    }
    if (currentPower < target) ++currentPower;
    else if (currentPower > target) --currentPower;
    pSurface = gameGlobal()->bmp_engine->getSurf(currentPower + (qel->frameCount % 2) * flickerStep);
    Sprite::frame();
}

void EngineFlame::leaveSmoke()
{
    // The trail belongs to the running game's effects; flames on screens without a game (the
    // title, the cut-scenes) leave none.
    GameContext* game = gameGlobal()->pGameContext;
    if (!game || !game->pEffects) return;
    game->pEffects->appendChild(new Smoke(x, y, 5, 3.0, angles::HALF_PI, angles::PI));
}
