/*
 * Moves a rock by its own velocity, without the mover, until it leaves the field or, with bBounce
 * set, turns back at the edges. die() may call split(), which creates smaller rocks through the
 * same constructor and hands them the settings that govern the next split. The size thus decides
 * the picture, the hit points and how often a rock can break.
 */
#include "game/enemies/space/Asteroid.h"

#include <algorithm>
#include <cmath>

#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/effects/Explosion.h"
#include "game/effects/Smoke.h"
#include "game/enemies/base/FieldExit.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr double MIN_FALL = 0.5;  // slower falls are made a steady one unit per frame
constexpr double FIELD_WIDTH = 640.0;
constexpr double FIELD_HEIGHT = 480.0;

SurfaceChain* picturesFor(i32 kind, bool big)
{
    const GameGlobal* g = gameGlobal();
    if (kind == Asteroid::BURNING) return big ? g->bmp_asteroidBigFire : g->bmp_asteroidSmallFire;
    return big ? g->bmp_asteroidBig : g->bmp_asteroidSmall;
}

}  // namespace

Asteroid::Asteroid(double x_, double y_, i32 kind_, i32 size_, double angle, double speedMin, double speedRange)
    : kind(kind_), size(size_)
{
    speed = gameRandom::unit() * speedRange + speedMin;
    vx = std::cos(angle) * speed;
    vy = std::sin(angle) * speed;
    // Keeps a nearly level rock from hanging in the field: a vy of -0.3 becomes 1, so even a
    // slight rise turns into a fall. speed keeps the drawn value, which the score and split() use.
    if (std::abs(vy) < MIN_FALL) vy = 1.0;
    hitPoints = size * 100;
    // The cast drops the fraction first: a speed of 3.9 pays 300.
    killScore = i32(speed) * 100;
    setPosition(x_, y_);
    SurfaceChain* pictures = picturesFor(kind, isBig());
    pSurface = pictures->getSurf(platform::random() % pictures->count);
    dropChance[DROP_ATOM] = 25;
    dropChance[DROP_GIFTBOX] = 15;
    dropChance[DROP_COIN] = 30;
    dropCount[DROP_COIN] = 12;
}

void Asteroid::frame()
{
    if (bBounce)
        bounce();
    else if (fieldExit::leaving(x, y, vx, vy))
        bDead = 1;  // no score, no drop; the frame still finishes
    x += vx;
    y += vy;
    if (gameGlobal()->settings.detail == 1 && isOnScreen()) leaveTrail();
    // Skips Enemy::frame(), since the position has already been moved here.
    Sprite::frame();
}

void Asteroid::bounce()
{
    // The hotspot is tested, not the image's edges.
    if (x < 0) vx = std::abs(vx);
    // Forces the sign instead of flipping it, so a rock still outside on the next frame keeps
    // heading inwards.
    if (x > FIELD_WIDTH) vx = -std::abs(vx);
    if (y < 0) vy = std::abs(vy);
    if (y > FIELD_HEIGHT) vy = -std::abs(vy);
}

void Asteroid::leaveTrail() const
{
    const double maxSpeed = isBig() ? 2.0 : 1.0;
    gameGlobal()->pGameContext->pTrails->appendChild(new Smoke(x, y, 1, maxSpeed, 0.0, angles::TWO_PI));
}

void Asteroid::die(i32 playerIndex)
{
    const double heading = std::atan2(vy, vx);
    gameGlobal()->wav_smallBoom->playAt(x);
    // Size 8 gives 12 * 5 * 0.0625 = 3.75; from size 12 on it stays at 5.
    const double sparkSpeed = std::min(size + 4, 16) * 5 * 0.0625;
    gameGlobal()->pGameContext->pExplosions->appendChild(new Explosion(x, y, 50, sparkSpeed, 0.0, angles::TWO_PI));
    // With the default step of 4, a rock of size 8 breaks into pieces of size 4, which do not
    // split again. A positive sizeStep is what ends the chain.
    if (size - sizeStep > 0 && pieces > 0) split(heading);
    Enemy::die(playerIndex);
}

void Asteroid::split(double heading) const
{
    for (i32 i = 0; i < pieces; ++i) {
        // Centres the fan on the heading: a spread of half pi reaches a quarter pi to either side.
        // The loops below bring the angle back into one turn.
        double a = gameRandom::unit() * spread + heading - spread * 0.5;
        while (a < 0) a += angles::TWO_PI;
        while (a >= angles::TWO_PI) a -= angles::TWO_PI;
        // The fragment's speed lies around 7/8 to 9/8 of this one's: 3.5 to 4.5 for a speed of 4.
        auto* fragment = new Asteroid(x, y, kind, size - sizeStep, a, speed - speed * 0.125, speed * 0.25);
        // The constructor does not take these four, and without them a fragment would fall back to
        // the defaults: no bounce and no further pieces.
        fragment->bBounce = bBounce;
        fragment->pieces = pieces;
        fragment->sizeStep = sizeStep;
        fragment->spread = spread;
        gameGlobal()->pGameContext->pEnemies->appendChild(fragment);
    }
}
