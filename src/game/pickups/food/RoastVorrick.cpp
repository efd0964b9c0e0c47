#include "game/pickups/food/RoastVorrick.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/pickups/FloorBounce.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/GameContext.h"
#include "language/TextRows.h"
#include "platform/Random.h"

namespace {

constexpr double GRAVITY = 0.25;
constexpr i32 AWARD_ICON = 4;

}  // namespace

RoastVorrick::RoastVorrick(double x_, double y_)
{
    const double a = gameRandom::unit() * angles::TWO_PI;
    const double v = gameRandom::unit() * 10;
    x = x_;
    y = y_;
    vx = std::cos(a) * v;
    vy = std::sin(a) * v;
    pSurface = gameGlobal()->bmp_roastvorrick;
}

void RoastVorrick::frame()
{
    if (framesLeft > 0 && --framesLeft == 0) bDead = 1;  // the frame still finishes
    x += vx;
    y += vy;
    if (y > floorBounce::FLOOR_Y) {
        if (std::abs(vy) >= floorBounce::REST_SPEED) {
            vy = -std::abs(vy) * floorBounce::KEPT;
        } else {
            vx = vy = 0.0;
            if (framesLeft == 0) framesLeft = platform::random() % 50 + 10;
        }
    } else {
        vy += GRAVITY;
    }
    Sprite::frame();
}

void RoastVorrick::collect(ShipControls* ship)
{
    gameGlobal()->wav_chompBig->playAt(x);
    award(ship->playerIndex, BONUSAPPETITE, AWARD_POINTS, AWARD_ICON);
    gameGlobal()->pGameContext->pPlayers[ship->playerIndex]->addFood(FOOD);
    Pickup::collect(ship);
}
