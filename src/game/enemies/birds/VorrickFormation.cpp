/*
 * Runs a bird that holds a place in a swaying formation and dives at players from it.
 * onStateChanged queues the curve that belongs to a new state, and onPathEnd picks the state that
 * follows: ENTERING leads to HOME, and DIVING leads through RETURNING back to HOME. At HOME each
 * frame may roll a dive. Each frame also reports the home column, so that the formation bounds
 * shared through the game context cover it.
 */
#include "game/enemies/birds/VorrickFormation.h"

#include <algorithm>

#include "game/GameGlobal.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr double DELAY_MARGIN = 0.001;

}  // namespace

VorrickFormation::VorrickFormation(double homeX_, double homeY_, i32 colour_, double delay)
    : anim(birdActions::wingBeat(gameGlobal()->vorrickChain(0))), colour(colour_), homeX(homeX_), homeY(homeY_)
{
    const i32 s = birdActions::currentSystem();
    mover.speed = ENTRY_SPEED;
    hitPoints = (s + 1) * 100;
    killScore = (s + colour + 10) * 100;
    birdActions::setCommonDrops(*this);
    gotoState(ENTERING, delay + DELAY_MARGIN);
}

void VorrickFormation::frame()
{
    pSurface = gameGlobal()->vorrickChain(colour)->getSurf(anim.step());
    widenFormationBox();
    // In system 3 the remainders 0, 1 and 2 start a dive; in system 0 none does. The state is
    // tested first, so a bird that is not at home draws no random number here.
    if (state == HOME && platform::random() % DIVE_CHANCE_RANGE < birdActions::currentSystem()) gotoState(DIVING);
    if (state != WAITING) {
        mover.update();
        birdActions::layEggs(*this);
    }
    Enemy::frame();
}

void VorrickFormation::widenFormationBox() const
{
    GameContext* game = gameGlobal()->pGameContext;
    // Uses the home column rather than the current x, so a diving bird does not stretch the
    // bounds. Here they can only grow.
    game->formationMinX = std::min(game->formationMinX, i32(homeX));
    game->formationMaxX = std::max(game->formationMaxX, i32(homeX));
}

void VorrickFormation::onStateChanged()
{
    switch (state) {
    // The zero end tangent puts the last inner control point on the home point, and JOIN_SWAY
    // blends the sway in, so the bird meets its moving place without a jump.
    case ENTERING:
        // Behind the spawner's entry path.
        mover.addWaypoint(homeX, homeY, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, PathMover::JOIN_SWAY);
        break;
    case RETURNING:
        mover.addWaypoint(homeX, homeY, 0.0, LOOP_TANGENT * mover.speed, 0.0, 0.0, PathMover::JOIN_SWAY);
        break;
    case DIVING:
        startDive();
        break;
    default:
        break;
    }
}

void VorrickFormation::startDive()
{
    GameContext* game = gameGlobal()->pGameContext;
    const i32 target = game->randomPlayer();
    // With nobody to aim at, the bird goes back to HOME, where a later frame can roll again.
    if (target < 0) {
        gotoState(HOME);
        return;
    }
    const PlayerShip* ship = game->pPlayers[target]->pShip;
    // Aims at where the ship is now; the curve does not follow it afterwards. No flags are set, so
    // the formation's sway is not added to the dive.
    mover.addWaypoint(ship->x, ship->y, 0.0, LOOP_TANGENT * mover.speed, 0.0, 0.0, 0);
}

void VorrickFormation::onPathEnd()
{
    switch (state) {
    case ENTERING:
        // The entry is over: curves started from now on use the cruising speed and take a time
        // that depends on their length.
        mover.bConstantSpeed = 1;
        mover.speed = birdActions::cruiseSpeed();
        gotoState(HOME);
        break;
    case DIVING:
        gotoState(RETURNING);
        break;
    case RETURNING:
        gotoState(HOME);
        break;
    default:
        break;
    }
}

void VorrickFormation::die(i32 playerIndex)
{
    birdActions::puff(*this, gameGlobal()->wav_vorrickHit);
    Enemy::die(playerIndex);
}

void VorrickFormation::takeDamage(i32 damage, i32 playerIndex)
{
    // With the mover at rest the push of 10 shrinks to 5, then 2.5, over the next two frames.
    y -= birdActions::KNOCK_BACK;
    Enemy::takeDamage(damage, playerIndex);
}
