// Eggs, zigzag shots and big eggs: speeds by the first player's difficulty, the splat, hatching.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/GameAngles.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/enemies/eggs/BigEgg.h"
#include "game/enemies/shots/Egg.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/effects/Smoke.h"
#include "game/resources/SurfaceChain.h"

namespace {

using Shots = EnemyTest;

TEST_F(Shots, OnlyTheFirstPlayersDifficultySpeedsShotsUp)
{
    // The players always have opposite difficulties, so reading the wrong one swaps the results.
    // The speed-up differs by kind: an egg goes from 4 to 6, a zigzag from 5 to 8. A half pi
    // points straight down, so the whole speed is in vy.
    struct Case {
        i32 first, second;
        double eggSpeed, zigzagSpeed;
    } const cases[] = {{0, 1, 4.0, 5.0}, {1, 0, 6.0, 8.0}};
    for (const Case& c : cases) {
        screen->pPlayers[0]->difficulty = c.first;
        screen->pPlayers[1]->difficulty = c.second;
        Egg egg(100, 100, angles::HALF_PI, 4.0);
        ZigzagPurple zigzag(100, 100, angles::HALF_PI, 5.0);
        EXPECT_NEAR(egg.vy, c.eggSpeed, 1e-6);
        EXPECT_NEAR(zigzag.vy, c.zigzagSpeed, 1e-6);
    }
}

TEST_F(Shots, AnEggSplatsInTheFrameItPasses450AndIsGoneAfterTheSplat)
{
    auto* egg = new Egg(320, 431, angles::HALF_PI, 4.0);
    screen->pEnemyShots->appendChild(egg);
    SurfaceChain* eggs = game()->bmp_egg;
    // Four steps of 4 take the egg from 431 to 447, still short of the limit. The fifth brings it
    // to 451.
    for (int i = 0; i < 4; ++i) egg->frame();
    EXPECT_EQ(egg->y, 447.0);
    EXPECT_EQ(egg->pSurface, eggs->getSurf(0));
    egg->frame();
    EXPECT_EQ(egg->pSurface, eggs->getSurf(1)) << "passed 450 in this frame";
    const double splatY = egg->y;

    // The splat plays once: every image shown for its hold, then the egg is deleted.
    int splatFrames = 0;
    // Adds up the holds of the linked splat images, which gives the number of frames the egg must
    // remain.
    for (const Surface* image = eggs->getSurf(1); image; image = image->pNext) splatFrames += image->frameHold;
    int framed = 0;
    while (count(screen->pEnemyShots) && framed < 1000) {
        // From here the layer is framed instead of the egg, because the layer is what deletes a
        // finished member. The egg may be read only while the layer still holds it.
        screen->pEnemyShots->frame();
        ++framed;
        if (count(screen->pEnemyShots)) {
            EXPECT_EQ(egg->y, splatY) << "stays put";
        }
    }
    EXPECT_EQ(framed, splatFrames);
}

TEST_F(Shots, AZigzagLeavesOnceItsImageIsOffTheScreen)
{
    auto* zigzag = new ZigzagPurple(320, 400, angles::HALF_PI, 5.0);
    screen->pEnemyShots->appendChild(zigzag);
    const i32 hotspotY = zigzag->pSurface->hotspotY;  // the shot is gone once it has left
    int framed = 0;
    double lastY = 0;
    while (count(screen->pEnemyShots) && framed < 100) {
        // Noted before the frame, since the shot may be deleted in it. One more step of 5 then
        // gives the place where it left, and taking off the hotspot gives its top edge.
        lastY = zigzag->y;
        screen->pEnemyShots->frame();
        ++framed;
    }
    EXPECT_LT(framed, 100);
    EXPECT_GE(lastY + 5.0 - hotspotY, 480.0) << "the top edge had left the screen";
}

TEST_F(Shots, ABigEggHatchesOnlyOnScreenAndFallsOutUnpaid)
{
    screen->system = 2;
    auto* egg = new BigEgg(320, 100, 3);
    egg->eggChance = 200;
    screen->pEnemies->appendChild(egg);
    EXPECT_EQ(egg->hitPoints, 120);
    EXPECT_EQ(egg->killScore, 1200);
    // Takes exactly the 120 hit points, so the egg dies on screen and hatches. The bird gets 100
    // where the egg had 200.
    egg->takeDamage(120, 0);
    auto* hatched = first<VorrickBasic>(screen->pEnemies);
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->eggChance, 100);
    EXPECT_LT(hatched->colour, 3);
    EXPECT_EQ(countOf<Smoke>(screen->pExplosions), 1);

    // This one dies far above the field, so the bird count stays at 1, but its 1200 points are
    // still paid: 2 * 1200 = 2400.
    auto* high = new BigEgg(320, -400, 3);
    screen->pEnemies->appendChild(high);
    high->die(0);
    EXPECT_EQ(countOf<VorrickBasic>(screen->pEnemies), 1) << "no hatching above the field";
    EXPECT_EQ(screen->pPlayers[0]->score, 2400) << "but both paid";

    // Starts near the lower limit, so two frames carry it out. It ends up dead with the score
    // still at 2400, because leaving is not a kill.
    auto* falling = new BigEgg(320, 515, 3);
    screen->pEnemies->appendChild(falling);
    falling->frame();
    falling->frame();
    EXPECT_TRUE(falling->bDead);
    EXPECT_EQ(screen->pPlayers[0]->score, 2400);
}

}  // namespace
