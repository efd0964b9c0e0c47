#include "game/enemies/base/Enemy.h"

#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/food/RoastVorrick.h"
#include "game/pickups/food/VorrickLeg.h"
#include "game/pickups/loot/Coin.h"
#include "game/pickups/power/Atom.h"
#include "game/pickups/power/GiftBox.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/screens/GameContext.h"
#include "game/weapons/PlayerShot.h"
#include "platform/system/Random.h"

namespace {

constexpr i32 VETERAN_SCORE_FACTOR = 3;

Pickup* makeDrop(i32 kind, double x, double y)
{
    switch (kind) {
    case Enemy::DROP_ATOM:
        return new Atom(x, y, false);
    case Enemy::DROP_GIFTBOX:
        return new GiftBox(x, y, platform::random() % GiftBox::COLOURS);
    case Enemy::DROP_ROAST:
        return new RoastVorrick(x, y);
    case Enemy::DROP_COIN:
        return new Coin(x, y);
    default:
        return new VorrickLeg(x, y);
    }
}

}  // namespace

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

void Enemy::onRammed(ShipControls* ship)
{
    takeDamage(RAM_DAMAGE, ship->playerIndex);
}

void Enemy::onShot(PlayerShot* shot)
{
    takeDamage(shot->damage, shot->playerIndex);
}

void Enemy::takeDamage(i32 damage, i32 playerIndex)
{
    if (bInvulnerable || bDead) return;
    hitPoints -= damage;
    if (hitPoints <= 0) die(playerIndex);
}

void Enemy::die(i32 playerIndex)
{
    bDead = 1;
    if (isOnScreen()) dropPickups();
    // The kill is paid wherever it happens.
    PlayerData* killer = gameGlobal()->pGameContext->pPlayers[playerIndex];
    killer->addScore(killer->difficulty != 0 ? killScore * VETERAN_SCORE_FACTOR : killScore);
    killer->onKill();
}

void Enemy::dropPickups()
{
    // A priority list: the first kind tried that comes up drops, and the walk stops there. Kinds
    // not tried draw nothing.
    GameContext* game = gameGlobal()->pGameContext;
    for (i32 kind = 0; kind < DROP_KINDS; ++kind) {
        if (dropChance[kind] <= 0 || game->bDroppedThisWave[kind]) continue;
        if (platform::random() % dropChance[kind] != 0) continue;
        for (i32 i = 0; i < dropCount[kind]; ++i) game->pPickups->appendChild(makeDrop(kind, x, y));
        if (kind <= DROP_ROAST) game->bDroppedThisWave[kind] = 1;  // once per wave
        return;
    }
}
