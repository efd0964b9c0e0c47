#include "game/pickups/power/Atom.h"

#include "game/GameGlobal.h"
#include "game/pickups/power/FallingPickup.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/weapons/Weapon.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr i32 CAPPED_LEVEL = 3;

}  // namespace

Atom::Atom(double x_, double y_, bool capped) : fallSpeed(platform::random() % 5 + 2), bCapped(capped)
{
    bTeamPlay = 1;
    x = x_;
    y = y_;
    pSurface = gameGlobal()->bmp_atom->getSurf(0);
}

void Atom::frame()
{
    Sprite::frame();
    y += fallSpeed;
    if (y > fallingPickup::LOST_BELOW_Y) bDead = 1;
}

void Atom::collect(ShipControls* ship)
{
    Weapon* weapon = gameGlobal()->pGameContext->pPlayers[ship->playerIndex]->pWeapon;
    // A catch-up atom is not for a weapon that needs none: it falls on for the other player.
    if (bCapped && weapon->level >= CAPPED_LEVEL) return;
    weapon->powerUp(1);
    leaveBubble();
    Pickup::collect(ship);
}
