// The five bird kinds: statistics by system, states, wandering, berserking, chasing, umbrellas.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/GameAngles.h"
#include "game/enemies/birds/VorrickAttack.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/enemies/birds/VorrickBerserk.h"
#include "game/enemies/birds/VorrickFormation.h"
#include "game/enemies/birds/VorrickUmbrella.h"
#include "game/enemies/shots/Egg.h"
#include "game/pickups/loot/Coin.h"
#include "game/players/PlayerShip.h"

namespace {

using Birds = EnemyTest;

TEST_F(Birds, FormationStatisticsFollowTheSystem)
{
    // hitPoints and killScore are fixed when the bird is built, so the system has to be set before
    // the constructor runs. The colour changes along with the system here, so the rows do not show
    // which of the two moves the score.
    struct Case {
        i32 system, colour, hitPoints, killScore, atomChance;
    } const cases[] = {{0, 3, 100, 1300, 60}, {10, 0, 1100, 2000, 40}};
    for (const Case& c : cases) {
        screen->system = c.system;
        VorrickFormation bird(100, 100, c.colour, 0.0);
        EXPECT_EQ(bird.hitPoints, c.hitPoints);
        EXPECT_EQ(bird.killScore, c.killScore);
        EXPECT_EQ(bird.dropChance[Enemy::DROP_ATOM], c.atomChance);
        EXPECT_EQ(bird.dropChance[Enemy::DROP_COIN], 30);
        EXPECT_EQ(bird.dropCount[Enemy::DROP_COIN], 12);
        EXPECT_EQ(bird.dropChance[Enemy::DROP_LEG], 1);
    }
}

TEST_F(Birds, AFormationBirdWaitsFliesHomeSwaysAndDivesAtAPlayer)
{
    screen->system = 10;
    auto* bird = new VorrickFormation(200, 100, 1, 2.0);
    // A high eggChance makes eggs rare; 1 lays one in a single frame, as the last test of these
    // birds shows.
    bird->eggChance = 1000000;
    // The constructor was given the home position, 200 and 100. The bird is put off the screen
    // here and gets one waypoint as its entry path.
    bird->setPosition(-50, -50);
    bird->mover.addWaypoint(100, 50, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, 0);
    screen->pEnemies->appendChild(bird);

    // Stands at its entry point until its delay is up.
    for (int i = 0; i < 10; ++i) {
        // The delay of 2.0 runs on ticks, not on frames: ten ticks of 0.1 make 1.0, so the bird
        // still waits, and the tick of 1.1 below brings it to 2.1.
        screen->tickContents(screen->clock + 0.1, 0.1);
        bird->frame();
    }
    EXPECT_EQ(bird->state, VorrickFormation::WAITING);
    EXPECT_EQ(bird->x, -50.0);
    screen->tickContents(screen->clock + 1.1, 1.1);
    EXPECT_EQ(bird->state, VorrickFormation::ENTERING);
    EXPECT_EQ(bird->mover.waypointCount(), 2u) << "home queued behind the entry path";

    // Without sway the home point stays at exactly x 200, so position and formation edges can be
    // compared exactly.
    screen->formationSway.value = 0;
    for (int i = 0; i < 500 && bird->state == VorrickFormation::ENTERING; ++i) bird->frame();
    ASSERT_EQ(bird->state, VorrickFormation::HOME);
    EXPECT_EQ(bird->mover.speed, 10.0 / 2 + 5);
    EXPECT_EQ(bird->mover.x, 200.0);
    EXPECT_EQ(screen->formationMinX, 200);
    EXPECT_EQ(screen->formationMaxX, 200);

    // Without a playing player a dive comes straight back to resting.
    bird->gotoState(VorrickFormation::DIVING);
    EXPECT_EQ(bird->state, VorrickFormation::HOME);
    EXPECT_FALSE(bird->mover.hasWaypoints());

    // The dive needs a target. The first waypoint takes its x from this ship.
    play(1, 300, 400);
    bird->gotoState(VorrickFormation::DIVING);
    ASSERT_EQ(bird->state, VorrickFormation::DIVING);
    EXPECT_EQ(bird->mover.waypoints.front().x, 300.0);
    // y grows downward, so a negative tangent points up. With speed 10 it is -250.
    EXPECT_EQ(bird->mover.waypoints.front().tangentInY, -25.0 * bird->mover.speed) << "rises before swooping";
    for (int i = 0; i < 1000 && bird->state != VorrickFormation::HOME; ++i) {
        bird->frame();
    }
    EXPECT_EQ(bird->state, VorrickFormation::HOME);
    EXPECT_EQ(bird->mover.x, 200.0);
    EXPECT_EQ(bird->mover.y, 100.0);
}

TEST_F(Birds, AFormationBirdOfTheFirstSystemNeverDives)
{
    auto* bird = new VorrickFormation(200, 100, 0, 0.0);
    screen->pEnemies->appendChild(bird);
    // A player is there to aim at, so a bird that stays home does so because of the system and not
    // for want of a target.
    play(0);
    bird->gotoState(VorrickFormation::HOME);
    for (int i = 0; i < 3000; ++i) bird->frame();
    EXPECT_EQ(bird->state, VorrickFormation::HOME);
}

TEST_F(Birds, ABasicBirdWaitsThenWandersTheUpperField)
{
    auto* bird = new VorrickBasic(100, 100, 2, 0.0);
    screen->pEnemies->appendChild(bird);
    bird->eggChance = 1000000;
    bird->frame();
    EXPECT_EQ(bird->mover.waypointCount(), 1u) << "the wait ends and the first point is queued in frame one";
    EXPECT_EQ(bird->mover.x, 100.0);
    bird->frame();
    EXPECT_NE(bird->mover.x, 100.0) << "moves in frame two";
    for (int i = 0; i < 2000; ++i) {
        bird->frame();
        // The queue can run empty between points, and front() needs an entry.
        if (!bird->mover.waypoints.empty()) {
            const Waypoint& next = bird->mover.waypoints.front();
            ASSERT_GE(next.y, 10.0);
            ASSERT_LT(next.y, 310.0);
            ASSERT_GE(next.x, 10.0);
            ASSERT_LT(next.x, 630.0);
        }
    }
}

TEST_F(Birds, KnockBackAddsUpAndEasesBack)
{
    // The long delay keeps the bird standing, so y changes through the hits alone. Each one lifts
    // it by 10, from 200 to 170, and the next frame takes back half of the 30.
    auto* bird = new VorrickBasic(100, 200, 0, 100.0);
    bird->hitPoints = 100000;
    screen->pEnemies->appendChild(bird);
    for (int i = 0; i < 3; ++i) bird->takeDamage(1, 0);
    EXPECT_EQ(bird->y, 170.0);
    bird->frame();
    EXPECT_EQ(bird->y, 185.0);
}

TEST_F(Birds, ABerserkBirdChangesOnceAtItsFirstHit)
{
    auto* bird = new VorrickBerserk(100, 100, 0, 0.0);
    screen->pEnemies->appendChild(bird);
    bird->hitPoints = 100000;
    bird->eggChance = 200;
    // Two hits follow, but the speed rises by 5 once and eggChance drops once to a quarter, from
    // 200 to 50. The knock-back does add up: y goes from 100 to 80.
    const double speed = bird->mover.speed;
    bird->takeDamage(10, 0);
    bird->takeDamage(10, 0);
    EXPECT_TRUE(bird->bBerserk);
    EXPECT_EQ(bird->mover.speed, speed + 5.0);
    EXPECT_EQ(bird->eggChance, 50);
    EXPECT_EQ(bird->mover.waypointCount(), 2u) << "the delay, then one more random point";
    EXPECT_EQ(bird->y, 80.0);
}

TEST_F(Birds, AnAttackBirdChasesAPlayerOrLeavesWhenItsPathEndsOffScreen)
{
    play(0, 300, 380);
    auto* chaser = new VorrickAttack(320, 100, 0.0);
    screen->pEnemies->appendChild(chaser);
    chaser->eggChance = 1000000;
    chaser->frame();
    ASSERT_EQ(chaser->mover.waypointCount(), 1u);
    // A reference into the queue, so it is read before the frames below can use up the waypoint.
    // The aim may miss the ship by up to 25 on each axis.
    const Waypoint& aim = chaser->mover.waypoints.front();
    EXPECT_NEAR(aim.x, 300.0, 25.0);
    EXPECT_NEAR(aim.y, 380.0, 25.0);
    for (int i = 0; i < 20; ++i) chaser->frame();
    EXPECT_GT(chaser->heading, 0.0) << "turned toward the ship below";
    EXPECT_LT(chaser->heading, angles::PI);

    // This one starts far above the screen. It is gone in its first frame although a player is
    // there to chase, and the score stays at 0.
    auto* above = new VorrickAttack(320, -200, 0.0);
    screen->pEnemies->appendChild(above);
    above->frame();
    EXPECT_TRUE(above->bDead);
    EXPECT_EQ(screen->pPlayers[0]->score, 0) << "leaving pays nothing";
}

TEST_F(Birds, AnUmbrellaFreesABirdOnlyOnScreenAndFallsAwayUnpaid)
{
    auto* onScreen = new VorrickUmbrella(320, 100);
    onScreen->eggChance = 300;
    screen->pEnemies->appendChild(onScreen);
    onScreen->frame();  // its picture comes with its first frame
    // The freed bird appears 12 below the umbrella and takes half its eggChance, 150 of 300.
    onScreen->die(0);
    auto* freed = first<VorrickBasic>(screen->pEnemies);
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->y, onScreen->y + 12.0);
    EXPECT_EQ(freed->colour, 4);
    EXPECT_EQ(freed->eggChance, 150);
    EXPECT_EQ(countOf<Coin>(screen->pPickups), 1);

    auto* high = new VorrickUmbrella(320, -300);
    screen->pEnemies->appendChild(high);
    high->frame();
    // The first umbrella has already paid, so the score is noted here to measure this kill alone.
    // The counts of birds and coins stay at 1, from the first umbrella, while the kill score is
    // still paid.
    const i32 paid = screen->pPlayers[0]->score;
    high->die(0);
    EXPECT_EQ(countOf<VorrickBasic>(screen->pEnemies), 1);
    EXPECT_EQ(countOf<Coin>(screen->pPickups), 1);
    EXPECT_EQ(screen->pPlayers[0]->score, paid + high->killScore);

    // Begins near the lower edge and is marked dead once it has fallen past y 520, within 20
    // frames.
    auto* falling = new VorrickUmbrella(320, 500);
    falling->eggChance = 1000000;
    screen->pEnemies->appendChild(falling);
    for (int i = 0; i < 20 && !falling->bDead; ++i) falling->frame();
    EXPECT_TRUE(falling->bDead);
    EXPECT_GT(falling->y, 520.0);
}

TEST_F(Birds, EggChanceIsDrawnEveryFrameAndLaysOnlyOnScreen)
{
    for (double y : {100.0, -300.0}) {
        auto* bird = new VorrickBasic(320, y, 0, 100.0);
        bird->eggChance = 1;
        screen->pEnemies->appendChild(bird);
        // Clears the egg of the round before, so the count belongs to this bird. The long delay
        // keeps it at its height, and eggChance 1 leaves the position as the one thing that
        // decides.
        screen->pEnemyShots->destroyChildren();
        bird->frame();
        EXPECT_EQ(countOf<Egg>(screen->pEnemyShots), y > 0 ? 1 : 0) << y;
    }
}

}  // namespace
