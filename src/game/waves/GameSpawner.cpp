/*
 * Supplies the wave plan with real enemies. Each creating operation builds one concrete kind with
 * new and returns it as a plain Enemy that belongs to no layer yet; the plan appends it
 * afterwards. The two setters go the other way and cast an Enemy back to its concrete kind.
 */
#include "game/waves/GameSpawner.h"

#include "game/enemies/birds/VorrickAttack.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/enemies/birds/VorrickBerserk.h"
#include "game/enemies/birds/VorrickFormation.h"
#include "game/enemies/birds/VorrickUmbrella.h"
#include "game/enemies/bosses/VorrickBoss.h"
#include "game/enemies/bosses/VorrickSarge.h"
#include "game/enemies/eggs/BigEgg.h"
#include "game/enemies/eggs/MotherEgg.h"
#include "game/enemies/space/Asteroid.h"
#include "game/enemies/space/FlyingSaucer.h"

// The one instance is built on the first call and shared by later callers, which must not delete
// it.
WaveSpawner& WaveSpawner::standard()
{
    static GameSpawner spawner;
    return spawner;
}

Enemy* GameSpawner::vorrickBasic(double x, double y, i32 colour, double delay)
{
    return new VorrickBasic(x, y, colour, delay);
}

Enemy* GameSpawner::vorrickFormation(double homeX, double homeY, i32 colour, double delay)
{
    return new VorrickFormation(homeX, homeY, colour, delay);
}

Enemy* GameSpawner::vorrickBerserk(double x, double y, i32 colour, double delay)
{
    return new VorrickBerserk(x, y, colour, delay);
}

Enemy* GameSpawner::vorrickAttack(double x, double y, double delay)
{
    return new VorrickAttack(x, y, delay);
}

Enemy* GameSpawner::vorrickUmbrella(double x, double y)
{
    return new VorrickUmbrella(x, y);
}

// The speed is cut to a whole number; the wave plan passes whole values, so it loses nothing
// there.
Enemy* GameSpawner::bigEgg(double x, double y, double speed)
{
    return new BigEgg(x, y, i32(speed));
}

Enemy* GameSpawner::asteroid(double x, double y, i32 kind, i32 size, double heading, double minSpeed,
                             double speedRange)
{
    return new Asteroid(x, y, kind, size, heading, minSpeed, speedRange);
}

Enemy* GameSpawner::flyingSaucer(double x, double y)
{
    return new FlyingSaucer(x, y);
}

Enemy* GameSpawner::vorrickBoss(double x)
{
    return new VorrickBoss(x);
}

Enemy* GameSpawner::vorrickSarge(double x, double y)
{
    return new VorrickSarge(x, y);
}

Enemy* GameSpawner::motherEgg()
{
    return new MotherEgg();
}

// The cast is unchecked, so the bird must be non-null and come from vorrickAttack.
void GameSpawner::setLeaving(Enemy* attackBird)
{
    static_cast<VorrickAttack*>(attackBird)->bLeaving = 1;
}

// Needs a non-null enemy made by asteroid, for the same reason as in setLeaving.
void GameSpawner::setBouncing(Enemy* asteroid, i32 pieces, i32 sizeStep, double spread)
{
    auto* rock = static_cast<Asteroid*>(asteroid);
    rock->bBounce = 1;
    rock->pieces = pieces;
    rock->sizeStep = sizeStep;
    rock->spread = spread;
}
