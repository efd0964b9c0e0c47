/*
 * Runs a boss egg whose stage counter, 0 to 6, selects its picture, firing pattern, knock-back and
 * escorts. takeDamage() calls crack() before the base class sees a hit that would use up the hit
 * points, so the egg can only be destroyed at the last stage. The states steer the movement:
 * ARRIVING flies to the hanging place, HANGING stays there until the last crack starts the
 * roaming, and LEAVING flies off the top. die() pays the players and then finishes the kill.
 */
#include "game/enemies/eggs/MotherEgg.h"

#include <algorithm>
#include <cmath>

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/GameRandom.h"
#include "game/effects/Explosion.h"
#include "game/effects/Smoke.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/power/Atom.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr double HANG_X = 320.0;
constexpr double HANG_Y = 200.0;
constexpr double OFF_FIELD_Y = -100.0;
constexpr i32 START_HIT_POINTS = 10000;
constexpr i32 HIT_POINTS_PER_STAGE = 5000;
constexpr i32 KILL_SCORE = 250000;
constexpr double ARRIVAL_SPEED = 2.0;
constexpr i32 SHAKE = 32;
constexpr double ESCORT_WAIT = 10000.0;  // seconds: the escort holds its ring place for good
// Wider than half the field: at angles 0 and pi an escort starts at x 720 or -80, outside both
// edges.
constexpr double ESCORT_START_RADIUS = 400.0;

GameContext* game()
{
    return gameGlobal()->pGameContext;
}

}  // namespace

MotherEgg::MotherEgg()
{
    setPosition(HANG_X, OFF_FIELD_Y);
    hitPoints = START_HIT_POINTS;
    killScore = KILL_SCORE;
    mover.speed = ARRIVAL_SPEED;
    pSurface = gameGlobal()->bmp_motherEgg->getSurf(0);
    gotoState(ARRIVING);
    gameGlobal()->wav_suspense->play();
}

void MotherEgg::onStateChanged()
{
    if (state == ARRIVING) {
        mover.addWaypoint(HANG_X, HANG_Y, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
    } else if (state == LEAVING) {
        // Besides shielding the egg, this stops takeDamage() from pushing it up while it flies
        // off.
        bInvulnerable = 1;
        mover.addWaypoint(HANG_X, OFF_FIELD_Y, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
    }
}

void MotherEgg::onPathEnd()
{
    switch (state) {
    case ARRIVING:
        gotoState(HANGING);
        break;
    // Entering HANGING queues no waypoint, so the egg rests until the last crack calls
    // queueRoamingPoint(). From then on each finished flight queues the next one here.
    case HANGING:
        queueRoamingPoint();
        break;
    case LEAVING:
        bDead = 1;  // gone off the top: no score
        break;
    default:
        break;
    }
}

void MotherEgg::queueRoamingPoint()
{
    // y falls in 50 to 449 and x in 50 to 589. y takes the first draw; swapping the lines would
    // give the same random sequence other points.
    const double roamY = platform::random() % 400 + 50;
    const double roamX = platform::random() % 540 + 50;
    mover.addWaypoint(roamX, roamY, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
}

void MotherEgg::frame()
{
    mover.update();
    fire();
    Enemy::frame();
}

void MotherEgg::fire()
{
    const i32 f = qel->frameCount;
    if (stage <= 4) {
        if (f % FIRE_PERIOD != 0) return;
        // Stages 0 and 1 fire 4 shots a ring, stages 2 and 3 fire 8, and stage 4 fires 16.
        const double step = stage <= 1 ? angles::HALF_PI : stage <= 3 ? angles::QUARTER_PI : angles::EIGHTH_PI;
        fireRing(step);
    } else if ((f / BURST_HALF) % 2 == 0 && f % BURST_SHOT_PERIOD == 0) {
        // Stages 5 and 6 alternate 25 frames of fire with 25 of rest. Frames 0 to 24 fire on 0, 4,
        // up to 24, seven times; frames 50 to 74 fire on 52 to 72, six times, as the shot period
        // does not divide the cycle.
        fireAimed();
    } else {
        return;
    }
    gameGlobal()->wav_laserLow->play();
}

void MotherEgg::fireRing(double step)
{
    // The steps add up to the full turn exactly, so every ring is whole.
    ObjectGroup* shots = game()->pEnemyShots;
    const double base = gameRandom::unit() * angles::TWO_PI;
    for (double turn = 0.0; turn < angles::TWO_PI; turn += step)
        shots->appendChild(new ZigzagPurple(x, y, base + turn, RING_SPEED));
}

void MotherEgg::fireAimed()
{
    const i32 target = game()->randomPlayer();
    // A negative index means there is no player to aim at.
    if (target < 0) return;
    const PlayerShip* ship = game()->pPlayers[target]->pShip;
    game()->pEnemyShots->appendChild(new ZigzagPurple(x, y, std::atan2(ship->y - y, ship->x - x), AIMED_SPEED));
}

void MotherEgg::takeDamage(i32 damage, i32 playerIndex)
{
    // The push grows with the damage to the shell: nothing at stage 0, 12 at stage 6.
    if (!bInvulnerable) y -= 2 * stage;
    game()->pPlayers[playerIndex]->addScore(HIT_PAY);
    // Must run before the base call, which would otherwise see the hit points run out and kill the
    // egg. With 300 left at stage 0, a hit of 500 first raises them to 10300, and the hit is then
    // taken from that.
    if (hitPoints - damage <= 0 && stage < LAST_STAGE) crack();
    Enemy::takeDamage(damage, playerIndex);
}

void MotherEgg::crack()
{
    GameGlobal* g = gameGlobal();
    // Uses the stage before it is raised: the first crack adds 10000, the sixth 35000. Adding
    // rather than setting keeps whatever was left.
    hitPoints += (stage + 2) * HIT_POINTS_PER_STAGE;
    ++stage;
    game()->pPickups->appendChild(new Atom(x, y, false));
    if (stage < LAST_STAGE) g->wav_crack->play();
    // The stage is the picture index, so the chain needs pictures 0 to 6.
    pSurface = g->bmp_motherEgg->getSurf(stage);
    switch (stage) {
    // Stages 2 and 4 bring no escorts; stage 5 brings all three rings, 21 birds in total.
    case 1:
        releaseRingC();
        break;
    case 3:
        releaseRingB();
        releaseRingC();
        break;
    case 5:
        releaseRingA();
        releaseRingB();
        releaseRingC();
        break;
    case LAST_STAGE:
        game()->pExplosions->appendChild(new Explosion(x, y, 200, 5.0, 0.0, angles::TWO_PI));
        g->wav_explosionMedium->play();
        // Gives the resting egg a path again, whose end then keeps the roaming going.
        queueRoamingPoint();
        break;
    default:
        break;
    }
    const i32 s = game()->system;
    // System 3 ends the fight at the second crack and system 6 at the fourth, so neither reaches
    // the aimed bursts.
    if ((s == 3 && stage > 1) || (s == 6 && stage > 3)) gotoState(LEAVING);
}

void MotherEgg::releaseEscort(double angle, double startY, double ringX, double ringY)
{
    const i32 s = game()->system;
    auto* escort = new VorrickBasic(HANG_X + ESCORT_START_RADIUS * std::cos(angle), startY,
                                    platform::random() % std::min(s + 1, 8), 0.0);
    // Integer division throughout: system 3 gives 500 / 2 = 250.
    escort->eggChance = 500 / (s / 2 + 1);
    // The order matters: the flight to the ring place first, then the wait that holds the bird
    // there.
    escort->mover.addWaypoint(ringX, ringY, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
    escort->mover.addWaypointSimple(ESCORT_WAIT);
    game()->pEnemies->appendChild(escort);
}

void MotherEgg::releaseRingA()
{
    // Seven birds on a flattened arc around the top edge of the field. The limit lies between 7/8
    // pi and pi, which leaves out both ends of the half circle.
    for (double a = angles::EIGHTH_PI; a < angles::FIFTEEN_SIXTEENTH_PI; a += angles::EIGHTH_PI)
        releaseEscort(a, -240.0, HANG_X + 300 * std::cos(a), 100 * std::sin(a));
}

void MotherEgg::releaseRingB()
{
    // Both ends count, which makes nine birds. Sines from 0 to pi are not negative and y grows
    // downwards, so they hang level with or below the hanging place, wherever the egg is now.
    for (double a = 0.0; a <= angles::PI; a += angles::EIGHTH_PI)
        releaseEscort(a, -60.0, HANG_X + 150 * std::cos(a), HANG_Y + 150 * std::sin(a));
}

void MotherEgg::releaseRingC()
{
    // Five birds, on a smaller half circle inside ring B.
    for (double a = 0.0; a <= angles::PI; a += angles::QUARTER_PI)
        releaseEscort(a, -60.0, HANG_X + 100 * std::cos(a), HANG_Y + 100 * std::sin(a));
}

void MotherEgg::die(i32 playerIndex)
{
    GameGlobal* g = gameGlobal();
    g->wav_explosion->play();
    game()->pSky->shakeY = SHAKE;
    for (PlayerData* player : game()->pPlayers) {
        // Score markers and players no longer playing get no bonus.
        if (player->bScoreMarker != 0 || !player->isPlaying()) continue;
        // Lives at or below nothing are a debt that later extra lives repay: no bonus, no loss.
        player->addScore(std::max(player->lives, 0) * LIFE_BONUS);
        player->addScore(player->missiles * MISSILE_BONUS);
    }
    for (i32 i = 0; i < 5; ++i) {
        // The offset runs from -75 to 74 on each axis.
        const double py = y + (platform::random() % 150 - 75);
        const double px = x + (platform::random() % 150 - 75);
        game()->pExplosions->appendChild(new Smoke(px, py, 100, 4.0, 0.0, angles::TWO_PI));
    }
    game()->pExplosions->appendChild(new Explosion(x, y, ParticleBurst::MAXSPARCS, 5.0, 0.0, angles::TWO_PI));
    Enemy::die(playerIndex);
}
