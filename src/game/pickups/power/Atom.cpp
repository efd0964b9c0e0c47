#include "game/pickups/power/Atom.h"

#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"
#include "platform/Random.h"

namespace {

constexpr double LOST_BELOW_Y = 500.0;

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
    if (y > LOST_BELOW_Y) bDead = 1;
}

void Atom::collect(ShipControls* ship)
{
    Pickup::collect(ship);
}
