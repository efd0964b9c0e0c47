// The boss and the sergeant: statistics, pay per hit, the death shower, the sergeant's cycle.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/bosses/VorrickBoss.h"
#include "game/enemies/bosses/VorrickSarge.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/effects/Feather.h"
#include "game/pickups/food/VorrickLeg.h"
#include "game/pickups/power/GiftBox.h"
#include "game/scenes/SkyBackground.h"

namespace {

using Bosses = EnemyTest;

TEST_F(Bosses, StatisticsFollowTheSystem)
{
    // The values grow evenly with the system: boss hits are 7500 + 1000 per system and its score
    // 50000 + 5000, the sergeant's 5000 + 1000 and 25000 + 2000. System 9 thus gives 16500 and
    // 95000, 14000 and 43000.
    struct Case {
        i32 system, bossHit, bossScore, bossAtom, sargeHit, sargeScore;
    } const cases[] = {{1, 8500, 55000, 6, 6000, 27000}, {9, 16500, 95000, 2, 14000, 43000},
                       {0, 7500, 50000, 6, 5000, 25000}, {8, 15500, 90000, 2, 13000, 41000}};
    for (const Case& c : cases) {
        screen->system = c.system;
        VorrickBoss boss(320);
        EXPECT_EQ(boss.hitPoints, c.bossHit);
        EXPECT_EQ(boss.killScore, c.bossScore);
        EXPECT_EQ(boss.dropChance[Enemy::DROP_ATOM], c.bossAtom);
        EXPECT_EQ(boss.y, -100.0);
        EXPECT_EQ(boss.mover.waypointCount(), 1u) << "roams from the start";
        VorrickSarge sarge(320, -50);
        EXPECT_EQ(sarge.hitPoints, c.sargeHit);
        EXPECT_EQ(sarge.killScore, c.sargeScore);
        EXPECT_EQ(sarge.dropCount[Enemy::DROP_LEG], 10);
    }
}

TEST_F(Bosses, TheBossRoamsTheUpperFieldForGoodLayingEggsAnywhere)
{
    auto* boss = new VorrickBoss(320);
    screen->pEnemies->appendChild(boss);
    // Counts the frames that had a waypoint to check, so the range checks cannot pass by never
    // running.
    int legs = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        if (!boss->mover.waypoints.empty()) {
            const Waypoint& next = boss->mover.waypoints.front();
            ASSERT_GE(next.x, 40.0);
            ASSERT_LE(next.x, 599.0);
            ASSERT_GE(next.y, 40.0);
            ASSERT_LE(next.y, 279.0);
            ++legs;
        }
        boss->frame();
        // The queue may be empty while the last leg is still under way; t below 1 shows that it
        // is.
        ASSERT_TRUE(boss->mover.hasWaypoints() || boss->mover.t < 1.0) << "never stops";
    }
    EXPECT_GT(legs, 0);
    // About 300 eggs are expected in 3000 frames, so 100 leaves a wide margin for chance.
    EXPECT_GT(count(screen->pEnemyShots), 100) << "one in ten frames, on screen or not";
}

TEST_F(Bosses, EveryHitPaysFiftyAndTheDeathShedsTwentyLegsAnywhere)
{
    game()->settings.detail = 1;
    auto* boss = new VorrickBoss(320);
    screen->pEnemies->appendChild(boss);
    // The first hit of 100 leaves 50, the second kills. The boss still stands at its starting
    // height above the field, which is why its ordinary drop does not appear.
    boss->hitPoints = 150;
    boss->takeDamage(100, 1);
    EXPECT_EQ(screen->pPlayers[1]->score, 50);
    EXPECT_EQ(countOf<Feather>(screen->pExplosions), 1);
    boss->takeDamage(100, 1);
    EXPECT_TRUE(boss->bDead);
    EXPECT_EQ(screen->pPlayers[1]->score, 50 + 50000 + 50) << "the killing hit pays its 50 too";
    EXPECT_EQ(countOf<Feather>(screen->pExplosions), 2);
    EXPECT_EQ(countOf<VorrickLeg>(screen->pPickups), 20) << "dead above the field: legs, no drop";
    EXPECT_EQ(screen->pSky->shakeY, 22);
}

TEST_F(Bosses, ASergeantFiresItsFanTwoSecondsAfterEachStop)
{
    auto* sarge = new VorrickSarge(320, -50);
    screen->pEnemies->appendChild(sarge);
    EXPECT_EQ(sarge->state, VorrickSarge::ARRIVING);
    int frames = 0;
    // Frames alone move it here and the clock stands still, so no trembling time has passed when
    // the loop ends.
    while (sarge->state != VorrickSarge::TREMBLING && frames < 2000) {
        sarge->frame();
        ++frames;
    }
    ASSERT_EQ(sarge->state, VorrickSarge::TREMBLING);
    // 49 ticks of 0.04 make 1.96 seconds, just short of two. The fiftieth fires the fan from
    // within the tick, before another frame runs.
    for (int tick = 0; tick < 49; ++tick) {
        screen->tickContents(screen->clock + 0.04, 0.04);
        sarge->frame();
    }
    EXPECT_EQ(countOf<ZigzagPurple>(screen->pEnemyShots), 0);
    screen->tickContents(screen->clock + 0.04, 0.04);
    EXPECT_EQ(countOf<ZigzagPurple>(screen->pEnemyShots), 3);
    EXPECT_EQ(sarge->state, VorrickSarge::MOVING);
    EXPECT_EQ(sarge->mover.waypointCount(), 1u) << "off to the next stop at once";
    // The first shot of the fan goes straight down, so its whole speed is in vy.
    auto* shot = first<ZigzagPurple>(screen->pEnemyShots);
    EXPECT_NEAR(shot->vy, 5.0, 1e-9) << "system 0, rookie";
    EXPECT_NEAR(shot->vx, 0.0, 1e-6);
}

TEST_F(Bosses, ASergeantDropsItsLegsOnlyWhenNeitherPowerUpComesUp)
{
    // Marks both power-ups as already dropped in this wave, so neither can come up and the ten
    // legs take their place.
    screen->bDroppedThisWave[Enemy::DROP_ATOM] = 1;
    screen->bDroppedThisWave[Enemy::DROP_GIFTBOX] = 1;
    auto* sarge = new VorrickSarge(320, 200);
    screen->pEnemies->appendChild(sarge);
    sarge->frame();
    sarge->die(0);
    EXPECT_EQ(countOf<VorrickLeg>(screen->pPickups), 10);
    EXPECT_EQ(countOf<GiftBox>(screen->pPickups), 0);
}

}  // namespace
