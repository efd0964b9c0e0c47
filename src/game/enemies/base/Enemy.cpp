#include "game/enemies/base/Enemy.h"

#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/power/Atom.h"
#include "game/screens/GameContext.h"
#include "platform/Random.h"

Enemy::Enemy() : Sprite(0.0, 0.0, nullptr) {}

void Enemy::frame()
{
    // Half of the way to the mover each frame: paths are smoothed and knock-backs decay by half.
    x = (x + mover.x) * 0.5;
    y = (y + mover.y) * 0.5;
    Sprite::frame();
}

void Enemy::setPosition(double x_, double y_)
{
    mover.setPosition(x_, y_);
    x = x_;
    y = y_;
}

void Enemy::onRammed(ShipControls*) {}

void Enemy::onShot(PlayerShot*) {}

void Enemy::takeDamage(i32 damage, i32 playerIndex)
{
    if (bInvulnerable || bDead) return;
    hitPoints -= damage;
    if (hitPoints <= 0) die(playerIndex);
}

void Enemy::die(i32)
{
    bDead = 1;
    if (isOnScreen()) dropPickups();
}

void Enemy::dropPickups()
{
    GameContext* game = gameGlobal()->pGameContext;
    for (i32 kind = 0; kind < DROP_KINDS; ++kind) {
        if (dropChance[kind] <= 0 || game->bDroppedThisWave[kind]) continue;
        if (platform::random() % dropChance[kind] != 0) continue;
        for (i32 i = 0; i < dropCount[kind]; ++i)
            if (kind == DROP_ATOM) game->pPickups->appendChild(new Atom(x, y, false));
        if (kind <= DROP_ROAST) game->bDroppedThisWave[kind] = 1;
        return;
    }
}
