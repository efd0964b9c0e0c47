#include "game/weapons/Missile.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/objects/ObjectPointer.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/effects/Smoke.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/RotationStrip.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameContext.h"

namespace {

constexpr double ACCELERATION = 0.25;
constexpr double DETONATION_REACH = 10.0;  // in the sum of the two axis distances
constexpr double TRAIL_BEHIND = 10.0;
constexpr i32 TRAIL_PARTICLES = 15;
constexpr double TRAIL_SPEED = 2.0;
constexpr i32 BLAST_SHAKE = 15;
constexpr i32 BLAST_SPARKS = 200;
constexpr double BLAST_SPARK_SPEED = 5.0;

double reverseHeading(double heading)
{
    double angle = heading + angles::PI;
    while (angle < 0.0) angle += angles::TWO_PI;
    while (angle >= angles::TWO_PI) angle -= angles::TWO_PI;
    return angle;
}

}  // namespace

Missile::Missile(i32 playerIndex_, double x_, double y_)
    : PlayerShot(playerIndex_, x_, y_),
      heading(std::atan2(TARGET_Y - y_, TARGET_X - x_)),
      trailAngle(reverseHeading(heading))
{
    pSurface = surfaceForAngle(heading, gameGlobal()->bmp_missile);
}

double Missile::distanceAhead() const
{
    return (TARGET_X - x) * std::cos(heading) + (TARGET_Y - y) * std::sin(heading);
}

void Missile::frame()
{
    speed += ACCELERATION;
    x += std::cos(heading) * speed;
    y += std::sin(heading) * speed;
    // A step that carries the missile past the point ends there: a fast missile would otherwise
    // jump the small window round it and fly on for ever.
    if (distanceAhead() < 0.0) {
        x = TARGET_X;
        y = TARGET_Y;
    }

    GameContext* game = gameGlobal()->pGameContext;
    game->pTrails->appendChild(new Smoke(x + std::cos(trailAngle) * TRAIL_BEHIND, y + std::sin(trailAngle) * TRAIL_BEHIND,
                                         TRAIL_PARTICLES, TRAIL_SPEED, trailAngle, angles::PI));
    Sprite::frame();
    if (std::fabs(TARGET_Y - y) + std::fabs(TARGET_X - x) < DETONATION_REACH) detonate();
}

void Missile::detonate()
{
    GameContext* game = gameGlobal()->pGameContext;

    // The blast reaches the enemies present when it goes off, each through its own damage rule.
    // Pointers that clear themselves keep the walk safe from enemies that go, or come, meanwhile.
    std::vector<std::unique_ptr<ObjectPointer>> struck;
    for (BasicLink* node = game->pEnemies->firstChild; node; node = node->next) {
        if (node->bDead || node->bHidden) continue;
        struck.push_back(std::make_unique<ObjectPointer>(nullptr));
        struck.back()->set(static_cast<Enemy*>(node));
    }
    for (const auto& pointer : struck) {
        auto* enemy = static_cast<Enemy*>(pointer->target);
        if (enemy && !enemy->bDead) enemy->takeDamage(BLAST_DAMAGE, playerIndex);
    }

    game->pEnemyShots->destroyChildren();
    game->pSky->shakeY = BLAST_SHAKE;
    gameGlobal()->wav_explosion->play();
    game->pExplosions->appendChild(new Explosion(x, y, BLAST_SPARKS, BLAST_SPARK_SPEED, 0.0, angles::TWO_PI));
    bDead = 1;
}
