/*
 * Runs the frame that flying shots share: draw, leave when off screen, otherwise strike one enemy.
 * Subclasses move themselves first and then call this frame, so both tests see the new position.
 */
#include "game/weapons/PlayerShot.h"

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/screens/GameContext.h"

namespace {

constexpr i32 HIT_SPARKS = 6;
constexpr double HIT_SPARK_SPEED = 2.0;

}  // namespace

PlayerShot::PlayerShot(i32 playerIndex_, double x_, double y_) : Sprite(x_, y_, nullptr), playerIndex(playerIndex_) {}

i32 PlayerShot::difficultyDivisor(i32 playerIndex)
{
    // The added 1 keeps the divisor from being zero at difficulty 0.
    return gameGlobal()->pGameContext->pPlayers[playerIndex]->difficulty + 1;
}

void PlayerShot::hitSparks(double x, double y)
{
    if (gameGlobal()->settings.detail != 1) return;
    gameGlobal()->pGameContext->pExplosions->appendChild(
        new Explosion(x, y, HIT_SPARKS, HIT_SPARK_SPEED, 0.0, angles::TWO_PI));
}

void PlayerShot::frame()
{
    Sprite::frame();
    if (!isOnScreenX() || !isOnScreenY()) {
        bDead = 1;
        return;
    }
    for (BasicLink* node = gameGlobal()->pGameContext->pEnemies->firstChild; node; node = node->next) {
        if (node->bDead || node->bHidden) continue;
        auto* enemy = static_cast<Enemy*>(node);
        if (!collides(enemy)) continue;
        // The base onHit marks the shot dead before the enemy reacts, yet the object must still
        // exist here because onShot receives it. The return below keeps one shot from striking a
        // second enemy in the same frame.
        onHit(enemy);
        enemy->onShot(this);
        return;
    }
}

void PlayerShot::onHit(Enemy*)
{
    hitSparks(x, y);
    bDead = 1;
}
