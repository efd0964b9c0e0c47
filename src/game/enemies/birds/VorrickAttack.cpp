/*
 * Flies a bird whose picture follows its direction of travel and which hunts the players. Each
 * frame takes the heading from the mover's last step, then advances the mover, rolls for an egg
 * and eases the sprite after it. When the path runs out, onPathEnd queues a curve to a scattered
 * point near a random player's ship, or ends the bird if it is off screen.
 */
#include "game/enemies/birds/VorrickAttack.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/enemies/base/FieldExit.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/resources/RotationStrip.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr double STILL = 0.1;  // a slower step keeps the heading
constexpr i32 CHASE_SCATTER = 50;

}  // namespace

VorrickAttack::VorrickAttack(double x_, double y_, double delay)
    : anim(0, WING_FRAMES - 1, -1, 0), heading(angles::HALF_PI)
{
    const i32 s = birdActions::currentSystem();
    mover.bConstantSpeed = 1;
    mover.speed = START_SPEED;
    hitPoints = (s + 1) * 100;
    killScore = (s + 10) * 100;
    // setPosition empties the waypoint queue, so the delay has to be added after it.
    setPosition(x_, y_);
    mover.addWaypointSimple(delay);
    birdActions::setCommonDrops(*this);
}

void VorrickAttack::frame()
{
    if (std::abs(mover.vy) + std::abs(mover.vx) >= STILL) heading = std::atan2(mover.vy, mover.vx);
    anim.step();
    if (bLeaving && fieldExit::leaving(x, y, mover.vx, mover.vy)) bDead = 1;  // the frame still finishes
    // Wing frame 3 at heading 5 is picture 3 + 8 * 5 = 43.
    pSurface = gameGlobal()->bmp_vorrick360->getSurf(anim.value + WING_FRAMES * angleToFrame(heading, HEADINGS));
    mover.update();
    birdActions::layEggs(*this);
    Enemy::frame();
}

void VorrickAttack::onPathEnd()
{
    if (!isOnScreen()) {
        bDead = 1;
        return;
    }
    GameContext* game = gameGlobal()->pGameContext;
    const i32 target = game->randomPlayer();
    // With no target nothing is queued: the mover rests, and onPathEnd is not called again until
    // another segment has been queued and ended.
    if (target < 0) return;
    const PlayerShip* ship = game->pPlayers[target]->pShip;
    // Each axis is shifted by -25 to 24.
    const double offsetY = platform::random() % CHASE_SCATTER - CHASE_SCATTER / 2;
    const double offsetX = platform::random() % CHASE_SCATTER - CHASE_SCATTER / 2;
    mover.addWaypoint(ship->x + offsetX, ship->y + offsetY, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET,
                      PathMover::UNSET, 0);
}

void VorrickAttack::die(i32 playerIndex)
{
    birdActions::puff(*this, gameGlobal()->wav_vorrickHit);
    Enemy::die(playerIndex);
}

void VorrickAttack::takeDamage(i32 damage, i32 playerIndex)
{
    // Only the sprite is pushed, not the mover, so Enemy::frame draws it back to the path. This
    // runs ahead of the invulnerability test in Enemy::takeDamage, so an invulnerable bird is
    // pushed too.
    y -= birdActions::KNOCK_BACK;
    Enemy::takeDamage(damage, playerIndex);
}
