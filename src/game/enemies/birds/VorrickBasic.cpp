/*
 * Keeps a bird wandering for as long as it lives: the delay queued by the constructor ends in
 * onPathEnd, which queues a curve to a random point, and the end of that curve calls onPathEnd
 * again. Each frame sets the picture and advances the mover before Enemy::frame eases the sprite
 * and draws it.
 */
#include "game/enemies/birds/VorrickBasic.h"

#include "game/GameGlobal.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/resources/SurfaceChain.h"
#include "platform/system/Random.h"

VorrickBasic::VorrickBasic(double x_, double y_, i32 colour_, double delay)
    : anim(birdActions::wingBeat(gameGlobal()->vorrickChain(0))), colour(colour_)
{
    const i32 s = birdActions::currentSystem();
    mover.bConstantSpeed = 1;
    mover.speed = birdActions::cruiseSpeed();
    hitPoints = (s + 1) * 100;
    killScore = (s + colour + 10) * 100;
    setPosition(x_, y_);
    mover.addWaypointSimple(delay);
    birdActions::setCommonDrops(*this);
}

void VorrickBasic::frame()
{
    pSurface = gameGlobal()->vorrickChain(colour)->getSurf(anim.step());
    mover.update();
    birdActions::layEggs(*this);
    Enemy::frame();
}

void VorrickBasic::die(i32 playerIndex)
{
    birdActions::puff(*this, gameGlobal()->wav_vorrickHit);
    Enemy::die(playerIndex);
}

void VorrickBasic::takeDamage(i32 damage, i32 playerIndex)
{
    // Pushed before the damage counts, so on a fatal hit the smoke and drops appear at the raised
    // position.
    y -= birdActions::KNOCK_BACK;
    Enemy::takeDamage(damage, playerIndex);
}

void VorrickBasic::onPathEnd()
{
    // y falls in 10 to 309 and x in 10 to 629.
    const double wanderY = platform::random() % 300 + 10;
    const double wanderX = platform::random() % 620 + 10;
    mover.addWaypoint(wanderX, wanderY, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, 0);
}
