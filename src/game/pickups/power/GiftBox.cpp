/*
 * Drops a coloured box at a constant speed and, when a ship takes it, hands its colour to
 * switchWeapon as the weapon index. The award and the bubble follow, then Pickup::collect stamps
 * the player for team play.
 */
#include "game/pickups/power/GiftBox.h"

#include "game/GameGlobal.h"
#include "game/pickups/power/FallingPickup.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "language/TextRows.h"
#include "platform/system/Random.h"

namespace {

constexpr i32 AWARD_ICON = 2;
constexpr i32 AWARD_POINTS_PER_SYSTEM = 2000;

}  // namespace

GiftBox::GiftBox(double x_, double y_, i32 colour_) : colour(colour_)
{
    bTeamPlay = 1;
    // Between 2 and 6 units per frame.
    fallSpeed = platform::random() % 5 + 2;
    x = x_;
    y = y_;
    pSurface = gameGlobal()->giftboxChain(colour)->getSurf(0);
}

void GiftBox::frame()
{
    Sprite::frame();
    y += fallSpeed;
    if (y > fallingPickup::LOST_BELOW_Y) bDead = 1;
}

void GiftBox::collect(ShipControls* ship)
{
    GameContext* game = gameGlobal()->pGameContext;
    game->pPlayers[ship->playerIndex]->switchWeapon(colour);
    // The award grows with the system: 2000 points when system is 0, 6000 when it is 2.
    award(ship->playerIndex, BONUSWEAPON, (game->system + 1) * AWARD_POINTS_PER_SYSTEM, AWARD_ICON);
    leaveBubble();
    Pickup::collect(ship);
}
