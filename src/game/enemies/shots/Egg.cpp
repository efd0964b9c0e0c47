/*
 * Flies an egg along a fixed velocity and uses its picture as the state: the first picture of the
 * chain means flying, another one means splatting. The switch near the bottom thus ends the
 * movement and the edge tests together.
 */
#include "game/enemies/shots/Egg.h"

#include <cmath>

#include "game/GameGlobal.h"
#include "game/enemies/base/FieldExit.h"
#include "game/enemies/shots/VeteranBonus.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"

Egg::Egg(double x_, double y_, double angle, double speed)
{
    x = x_;
    y = y_;
    // Overwrites the parameter, so it must come before the two velocity lines.
    speed = veteranBonus::boosted(speed, VETERAN_BONUS);
    vx = std::cos(angle) * speed;
    vy = std::sin(angle) * speed;
    pSurface = gameGlobal()->bmp_egg->getSurf(0);
}

void Egg::frame()
{
    Sprite::frame();
    SurfaceChain* eggs = gameGlobal()->bmp_egg;
    // Once splatting, the egg stays put and the one-shot splat removes it.
    if (pSurface == eggs->getSurf(0)) {
        x += vx;
        y += vy;
        // Tested before the exits, so an egg this low splats instead of vanishing.
        if (y > SPLAT_Y) {
            gameGlobal()->wav_eggSplat->playAt(x);
            pSurface = eggs->getSurf(1);
        } else if (fieldExit::leavingUp(y, vy) || fieldExit::leavingSideways(x, vx)) {
            bDead = 1;
        }
    }
    if (!isOnScreenX() || !isOnScreenY()) bDead = 1;
}
