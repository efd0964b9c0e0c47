#include "game/waves/GameSpawner.h"

#include "game/enemies/base/Enemy.h"

// The kinds are added here as they join the game; until a kind exists its operation makes nothing.

WaveSpawner& WaveSpawner::standard()
{
    static GameSpawner spawner;
    return spawner;
}

Enemy* GameSpawner::vorrickBasic(double, double, i32, double)
{
    return nullptr;
}

Enemy* GameSpawner::vorrickFormation(double, double, i32, double)
{
    return nullptr;
}

Enemy* GameSpawner::vorrickBerserk(double, double, i32, double)
{
    return nullptr;
}

Enemy* GameSpawner::vorrickAttack(double, double, double)
{
    return nullptr;
}

Enemy* GameSpawner::vorrickUmbrella(double, double)
{
    return nullptr;
}

Enemy* GameSpawner::bigEgg(double, double, double)
{
    return nullptr;
}

Enemy* GameSpawner::asteroid(double, double, i32, i32, double, double, double)
{
    return nullptr;
}

Enemy* GameSpawner::flyingSaucer(double, double)
{
    return nullptr;
}

Enemy* GameSpawner::vorrickBoss(double)
{
    return nullptr;
}

Enemy* GameSpawner::vorrickSarge(double, double)
{
    return nullptr;
}

Enemy* GameSpawner::motherEgg()
{
    return nullptr;
}

void GameSpawner::setLeaving(Enemy*) {}

void GameSpawner::setBouncing(Enemy*, i32, i32, double) {}
