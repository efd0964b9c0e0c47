#include "game/pickups/food/VorrickLeg.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/pickups/FloorBounce.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/RotationStrip.h"
#include "game/screens/GameContext.h"
#include "platform/Random.h"

namespace {

constexpr double GRAVITY = 0.5;

}  // namespace

VorrickLeg::VorrickLeg(double x_, double y_)
{
    const double a = gameRandom::unit() * angles::TWO_PI;
    const double v = gameRandom::unit() * 10;
    x = x_;
    y = y_;
    vx = std::cos(a) * v;
    vy = std::sin(a) * v;
    angle = gameRandom::unit() * angles::TWO_PI;
    spin = gameRandom::unit() * angles::HALF_PI - angles::QUARTER_PI;
}

void VorrickLeg::frame()
{
    if (framesLeft > 0 && --framesLeft == 0) bDead = 1;  // the frame still finishes
    x += vx;
    y += vy;
    if (y > floorBounce::FLOOR_Y) {
        if (std::abs(vy) >= floorBounce::REST_SPEED) {
            vy = -std::abs(vy) * floorBounce::KEPT;
        } else {
            vx = vy = spin = 0.0;
            if (framesLeft == 0) framesLeft = platform::random() % 50 + 10;
        }
    } else {
        vy += GRAVITY;
    }
    angle += spin;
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
