/*
 * Runs a sergeant bird as a cycle of states. onStateChanged() does the work of the state just
 * entered, and onPathEnd() moves on when a flight is over: ARRIVING leads to MOVING, MOVING to
 * TREMBLING, a timer to FIRING, and FIRING straight back to MOVING. frame() adds the trembling and
 * drives the mover; damage and death add sound and smoke before the base handling.
 */
#include "game/enemies/bosses/VorrickSarge.h"

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/effects/Smoke.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/enemies/bosses/RoamingPoint.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"

namespace {

constexpr i32 LEGS_DROPPED = 10;

}  // namespace

VorrickSarge::VorrickSarge(double x_, double y_) : anim(birdActions::wingBeat(gameGlobal()->bmp_vorrickSarge))
{
    const i32 s = birdActions::currentSystem();
    setPosition(x_, y_);
    mover.speed = birdActions::cruiseSpeed();
    hitPoints = (s + 5) * 1000;
    killScore = s * 2000 + 25000;
    dropChance[DROP_ATOM] = 9 - s / 2;
    dropChance[DROP_GIFTBOX] = 4;
    dropChance[DROP_LEG] = 1;
    dropCount[DROP_LEG] = LEGS_DROPPED;
    // Comes last because the ARRIVING waypoint is built from x and flown at the mover's speed, so
    // both must be set by then.
    gotoState(ARRIVING);
}

void VorrickSarge::onStateChanged()
{
    switch (state) {
    case ARRIVING:
        // Keeps the x it was created at, so the arrival is a straight vertical flight to the post.
        mover.addWaypoint(x, POST_Y, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
        break;
    case MOVING: {
        // The end tangent of nothing slows it down into each stop.
        const RoamingPoint point = RoamingPoint::draw();
        mover.addWaypoint(point.x, point.y, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
        break;
    }
    case TREMBLING:
        // The state stays TREMBLING until the time has run out; frame() reads the rest of it from
        // stateLeft.
        gotoState(FIRING, TREMBLE_TIME);
        break;
    case FIRING:
        fireFan();
        gotoState(MOVING);
        break;
    default:
        break;
    }
}

void VorrickSarge::fireFan()
{
    GameContext* game = gameGlobal()->pGameContext;
    const double speed = birdActions::cruiseSpeed();
    // y grows downwards, so the half pi shot goes straight down, the three-quarter pi one down to
    // the left and the quarter pi one down to the right.
    for (double angle : {angles::HALF_PI, angles::THREE_QUARTER_PI, angles::QUARTER_PI})
        game->pEnemyShots->appendChild(new ZigzagPurple(x, y, angle, speed));
    gameGlobal()->wav_laserLow->playAt(x);
}

void VorrickSarge::onPathEnd()
{
    // Other states ignore a path's end, so it cannot cut the trembling short.
    if (state == ARRIVING)
        gotoState(MOVING);
    else if (state == MOVING)
        gotoState(TREMBLING);
}

void VorrickSarge::frame()
{
    pSurface = gameGlobal()->bmp_vorrickSarge->getSurf(anim.step());
    // With half a second left the factor is 10 * 1.5, so each axis moves by 15 times its own
    // random draw.
    if (state == TREMBLING) {
        // Grows from nothing to twice the reach over the two seconds; the easing pulls it back.
        x += gameRandom::unit() * TREMBLE_REACH * (TREMBLE_TIME - stateLeft);
        y += gameRandom::unit() * TREMBLE_REACH * (TREMBLE_TIME - stateLeft);
    }
    // The states of this class start at 1; in state 0 the mover is left standing.
    if (state != 0) mover.update();
    Enemy::frame();
}

void VorrickSarge::takeDamage(i32 damage, i32 playerIndex)
{
    gameGlobal()->wav_vorrickPluck16k->playAt(x);
    y -= birdActions::KNOCK_BACK;
    Enemy::takeDamage(damage, playerIndex);
}

void VorrickSarge::die(i32 playerIndex)
{
    gameGlobal()->pGameContext->pExplosions->appendChild(new Smoke(x, y, 40, 3.0, 0.0, angles::TWO_PI));
    gameGlobal()->wav_vorrickHit16k->playAt(x);
    Enemy::die(playerIndex);
}
