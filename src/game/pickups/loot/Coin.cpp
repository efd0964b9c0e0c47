/*
 * Throws a coin upward, lets it fall and bounce between floor and walls, and pays score and a coin
 * count when collected. Its bTeamPlay stays 0, so the closing Pickup::collect only marks it dead.
 */
#include "game/pickups/loot/Coin.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/pickups/FloorBounce.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr double GRAVITY = 0.5;
constexpr double FIELD_WIDTH = 640.0;

}  // namespace

Coin::Coin(double x_, double y_)
{
    // Y grows downward, so a negative angle points up. Halving the sideways speed below makes the
    // burst narrower than it is high.
    const double a = -(gameRandom::unit() * angles::PI);  // upward
    const double v = gameRandom::unit() * 10;
    x = x_;
    y = y_;
    vx = std::cos(a) * v * 0.5;
    vy = std::sin(a) * v;
    SurfaceChain* coins = gameGlobal()->bmp_coin;
    // A random first image keeps coins thrown together from spinning in step.
    pSurface = coins->getSurf(platform::random() % coins->count);
}

void Coin::frame()
{
    x += vx;
    y += vy;
    if (y > floorBounce::FLOOR_Y) {
        if (std::abs(vy) >= floorBounce::REST_SPEED)
            vy = -std::abs(vy) * floorBounce::KEPT;
        else
            bDead = 1;
    } else {
        vy += GRAVITY;
    }
    // The sign is set, not flipped, so a coin still outside the wall on the next frame keeps
    // heading back in.
    if (x < 0) vx = std::abs(vx);
    if (x > FIELD_WIDTH) vx = -std::abs(vx);
    Sprite::frame();
}

void Coin::collect(ShipControls* ship)
{
    PlayerData* player = gameGlobal()->pGameContext->pPlayers[ship->playerIndex];
    player->addScore(POINTS);
    player->addCoins(1);
    leaveBubble();
    gameGlobal()->wav_coinBounce->playAt(x);
    Pickup::collect(ship);
}
