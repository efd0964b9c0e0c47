/*
 * Sinks a bird at a steady speed that is drawn once in the constructor. The fall advances the
 * mover's y while a hit lifts the bird's own y, so the knock-back itself leaves the course alone.
 * Leaving at the bottom only sets bDead; a kill goes through die(), which may put a plain bird in
 * its place.
 */
#include "game/enemies/birds/VorrickUmbrella.h"

#include "game/GameGlobal.h"
#include "game/enemies/base/FieldExit.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr i32 FLOATING = 1;  // a state without a handler

}  // namespace

VorrickUmbrella::VorrickUmbrella(double x_, double y_) : anim(birdActions::wingBeat(gameGlobal()->bmp_umbrella))
{
    const i32 s = birdActions::currentSystem();
    setPosition(x_, y_);
    // System 4 gives a modulus of 3, so a speed of 2 to 4. The + 1 keeps the modulus from being
    // zero in system 0.
    mover.speed = platform::random() % (s / 2 + 1) + 2;
    hitPoints = (s + 10) * 10;
    killScore = (s + 20) * 50;
    dropChance[DROP_COIN] = 1;
    gotoState(FLOATING);
}

void VorrickUmbrella::frame()
{
    pSurface = gameGlobal()->bmp_umbrella->getSurf(anim.step());
    birdActions::layEggs(*this);
    mover.y += mover.speed;
    if (y > fieldExit::BOTTOM) bDead = 1;  // the frame still finishes
    Enemy::frame();
}

void VorrickUmbrella::die(i32 playerIndex)
{
    birdActions::puff(*this, gameGlobal()->wav_vorrickPluck);
    if (isOnScreen()) {
        // Created before the base call, while x and y still hold the place of the kill.
        auto* freed = new VorrickBasic(x, y + FREED_DROP, FREED_COLOUR, 0.0);
        freed->eggChance = eggChance / 2;
        gameGlobal()->pGameContext->pEnemies->appendChild(freed);
    }
    Enemy::die(playerIndex);
}

void VorrickUmbrella::takeDamage(i32 damage, i32 playerIndex)
{
    y -= birdActions::KNOCK_BACK;
    Enemy::takeDamage(damage, playerIndex);
}
