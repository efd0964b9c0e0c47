/*
 * A bird's picture strip is picked once, at construction, from its starting speed. Each frame then
 * steps the flap counter, takes that picture from the strip and shifts x by the speed.
 */
#include "game/screens/VorrickIntro.h"

#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"

namespace {

SurfaceChain* chainFor(double speed)
{
    GameGlobal* game = gameGlobal();
    if (speed < 0.0) return game->bmp_vorrickIntro40Left;
    if (speed < 2.0) return game->bmp_vorrickIntro40;
    if (speed < 4.0) return game->bmp_vorrickIntro80;
    return game->bmp_vorrickIntro160;
}

}  // namespace

// A later change to speed alters the movement but not the strip.
VorrickIntro::VorrickIntro(double x_, double y_, double speed_)
    : Sprite(x_, y_, nullptr), speed(speed_), flap(0, 7, -1, 0), pChain(chainFor(speed_))
{
    pSurface = pChain->getSurf(flap.value);
}

void VorrickIntro::frame()
{
    if (bFleeing) flap.step();
    flap.step();
    pSurface = pChain->getSurf(flap.value);
    x += speed;
    Sprite::frame();
}
