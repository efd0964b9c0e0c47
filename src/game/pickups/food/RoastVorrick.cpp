/*
 * Moves the roast bird with ThrownFood::fly before drawing it, and on collection plays a sound,
 * pays the award and adds the food before Pickup::collect removes it.
 */
#include "game/pickups/food/RoastVorrick.h"

#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/GameContext.h"
#include "language/TextRows.h"

namespace {

constexpr double GRAVITY = 0.25;
constexpr i32 AWARD_ICON = 4;

}  // namespace

RoastVorrick::RoastVorrick(double x_, double y_) : ThrownFood(x_, y_)
{
    pSurface = gameGlobal()->bmp_roastvorrick;
}

void RoastVorrick::frame()
{
    fly(GRAVITY);
    Sprite::frame();
}

void RoastVorrick::collect(ShipControls* ship)
{
    gameGlobal()->wav_chompBig->playAt(x);
    // The pop-up adds the points itself, so no addScore call belongs here.
    award(ship->playerIndex, BONUSAPPETITE, AWARD_POINTS, AWARD_ICON);
    gameGlobal()->pGameContext->pPlayers[ship->playerIndex]->addFood(FOOD);
    Pickup::collect(ship);
}
