/*
 * Adds rotation to the shared food flight: each frame moves the leg, turns it and picks the image
 * for its angle before drawing. The image is first chosen in frame, so a new leg cannot collide
 * before then.
 */
#include "game/pickups/food/VorrickLeg.h"

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/RotationStrip.h"
#include "game/screens/GameContext.h"

namespace {

constexpr double GRAVITY = 0.5;

}  // namespace

VorrickLeg::VorrickLeg(double x_, double y_) : ThrownFood(x_, y_)
{
    angle = gameRandom::unit() * angles::TWO_PI;
    // Subtracting a quarter pi lets the spin go either way.
    spin = gameRandom::unit() * angles::HALF_PI - angles::QUARTER_PI;
}

void VorrickLeg::frame()
{
    if (fly(GRAVITY)) spin = 0.0;
    angle += spin;
    // One correction is enough because a frame's spin is far below a full turn.
    if (angle < 0) angle += angles::TWO_PI;
    if (angle >= angles::TWO_PI) angle -= angles::TWO_PI;
    pSurface = surfaceForAngle(angle, gameGlobal()->bmp_vorrickLeg);
    Sprite::frame();
}

void VorrickLeg::collect(ShipControls* ship)
{
    gameGlobal()->wav_chomp->playAt(x);
    PlayerData* player = gameGlobal()->pGameContext->pPlayers[ship->playerIndex];
    player->addScore(POINTS);
    player->addFood(1);
    Pickup::collect(ship);
}
