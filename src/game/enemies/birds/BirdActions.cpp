/*
 * Helpers that the bird classes call when they are built, on each frame and when they die. Several
 * scale with the current star system, and eggs and smoke are handed to the object groups of the
 * game context.
 */
#include "game/enemies/birds/BirdActions.h"

#include <algorithm>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Smoke.h"
#include "game/enemies/base/Enemy.h"
#include "game/enemies/shots/Egg.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace birdActions {

PingPong wingBeat(const SurfaceChain* chain)
{
    return PingPong(0, chain->count - 1, -1, 0);
}

i32 currentSystem()
{
    return gameGlobal()->pGameContext->system;
}

double cruiseSpeed()
{
    // Integer division, so the speed rises with every second system: system 5 gives 2 + 5 = 7.
    return currentSystem() / 2 + WANDER_SPEED_BASE;
}

void dropEgg(const Enemy& bird)
{
    // In system 4 the remainder is 0 to 7, so the speed is 2 to 9.
    const double speed = platform::random() % (currentSystem() + 4) + 2;
    gameGlobal()->pGameContext->pEnemyShots->appendChild(new Egg(bird.x, bird.y, angles::HALF_PI, speed));
    gameGlobal()->wav_eggDrop->playAt(bird.x);
}

void layEggs(Enemy& bird)
{
    // A chance divided down to nothing (a berserk or hatched bird of a very fertile wave) lays
    // every frame instead of dividing by zero.
    if (platform::random() % std::max(bird.eggChance, 1) != 0) return;
    if (bird.isOnScreen()) dropEgg(bird);
}

void puff(const Enemy& bird, ResourceHandle* sound)
{
    gameGlobal()->pGameContext->pExplosions->appendChild(new Smoke(bird.x, bird.y, 35, 2.0, 0.0, angles::TWO_PI));
    sound->playAt(bird.x);
}

void setCommonDrops(Enemy& bird)
{
    const i32 s = currentSystem();
    // In system 10 an atom is 1 in 40 and a gift box or roast 1 in 20. From system 30 on these
    // values are 0 or less, which the drop walk skips.
    bird.dropChance[Enemy::DROP_ATOM] = (30 - s) * 2;
    bird.dropChance[Enemy::DROP_GIFTBOX] = 30 - s;
    bird.dropChance[Enemy::DROP_ROAST] = 30 - s;
    bird.dropChance[Enemy::DROP_COIN] = 30;
    bird.dropCount[Enemy::DROP_COIN] = 12;
    // A chance of 1 comes up whenever it is tried, so a leg falls if nothing before it did.
    bird.dropChance[Enemy::DROP_LEG] = 1;
}

}  // namespace birdActions
