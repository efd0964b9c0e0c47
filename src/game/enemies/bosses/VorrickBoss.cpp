/*
 * Flies a large bird along an endless chain of single waypoints: onPathEnd() draws one random
 * point and queues it, and the constructor makes the first call itself. Each frame advances the
 * picture and the mover, may drop an egg, then hands over to the base class. Hits and death add
 * their own pay, sounds and debris around the base handling.
 */
#include "game/enemies/bosses/VorrickBoss.h"

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/effects/Feather.h"
#include "game/effects/Smoke.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/enemies/bosses/RoamingPoint.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/food/VorrickLeg.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

constexpr double START_Y = -100.0;
constexpr i32 SMOKE_BURSTS = 6;
constexpr i32 SCATTER = 100;

// A point scattered around the boss, y drawn first.
void scatter(const VorrickBoss& boss, double& px, double& py)
{
    // The remainder is 0 to 99, so the offset runs from -50 to 49 on each axis.
    py = boss.y + (platform::random() % SCATTER - SCATTER / 2);
    px = boss.x + (platform::random() % SCATTER - SCATTER / 2);
}

}  // namespace

VorrickBoss::VorrickBoss(double x_) : anim(birdActions::wingBeat(gameGlobal()->bmp_vorrickBoss))
{
    const i32 s = birdActions::currentSystem();
    setPosition(x_, START_Y);
    mover.speed = birdActions::cruiseSpeed();
    hitPoints = s * 1000 + 7500;
    killScore = (s + 10) * 5000;
    // The value falls by one every two systems: 6 in system 0, 4 in system 4. It stays above zero
    // up to system 11.
    dropChance[DROP_ATOM] = 6 - s / 2;
    dropChance[DROP_GIFTBOX] = 1;
    // Queues the first waypoint, which nothing else in the constructor does. The position and
    // speed are set before it. Called from a constructor, this runs this class's version even if a
    // later class overrides it.
    onPathEnd();
}

void VorrickBoss::onPathEnd()
{
    const RoamingPoint point = RoamingPoint::draw();
    mover.addWaypoint(point.x, point.y, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, 0);
}

void VorrickBoss::frame()
{
    pSurface = gameGlobal()->bmp_vorrickBoss->getSurf(anim.step());
    mover.update();
    // The boss lays wherever it is, whatever the wave's egg chance.
    if (platform::random() % EGG_CHANCE == 0) birdActions::dropEgg(*this);
    Enemy::frame();
}

void VorrickBoss::takeDamage(i32 damage, i32 playerIndex)
{
    y -= birdActions::KNOCK_BACK;
    Enemy::takeDamage(damage, playerIndex);
    // Every hit pays and sheds, the killing one too.
    GameGlobal* g = gameGlobal();
    // x and y are read after the base call, so a killing hit must leave this object allocated
    // until the method returns. playerIndex is used unchecked and has to be a valid index into
    // pPlayers.
    g->wav_vorrickPluck16k->playAt(x);
    g->pGameContext->pPlayers[playerIndex]->addScore(HIT_POINTS_PAID);
    if (g->settings.detail == 1) g->pGameContext->pExplosions->appendChild(new Feather(x, y));
}

void VorrickBoss::die(i32 playerIndex)
{
    GameGlobal* g = gameGlobal();
    GameContext* game = g->pGameContext;
    g->wav_vorrickDie->playAt(x);
    g->wav_explosion->play();
    game->pSky->shakeY = SHAKE;
    // The legs come on top of the drop table, on screen or not.
    for (i32 i = 0; i < LEGS_SHED; ++i) {
        // Left unset here because scatter() fills in both.
        double px, py;
        scatter(*this, px, py);
        game->pPickups->appendChild(new VorrickLeg(px, py));
    }
    for (i32 i = 0; i < SMOKE_BURSTS; ++i) {
        double px, py;
        scatter(*this, px, py);
        game->pExplosions->appendChild(new Smoke(px, py, 20, 4.0, 0.0, angles::TWO_PI));
    }
    game->pExplosions->appendChild(new Explosion(x, y, 200, 5.0, 0.0, angles::TWO_PI));
    Enemy::die(playerIndex);
}
