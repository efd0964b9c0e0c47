// The flying saucer and the asteroids.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/effects/Smoke.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/enemies/space/Asteroid.h"
#include "game/enemies/space/FlyingSaucer.h"
#include "game/pickups/power/GiftBox.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"

namespace {

using Space = EnemyTest;

// Runs the saucer by hand, one frame call per count, so the expected shots can be worked out: the
// counter starts at 1 and the first frame sees 2. In system 0 it is gone after 147 frames, having
// seen counts 2 to 148, and 148 / 15 = 9 shots. In system 10 it is 50 / 5 = 10.
TEST_F(Space, TheSaucerCrossesOnceFiringAtItsSystemsRhythm)
{
    struct Case {
        i32 system, period, framesToLeave;
    } const cases[] = {{0, 15, 147}, {10, 5, 49}};
    for (const Case& c : cases) {
        screen->system = c.system;
        screen->pEnemyShots->destroyChildren();
        auto* saucer = new FlyingSaucer(-50, 100);
        screen->pEnemies->appendChild(saucer);
        qel->frameCount = 1;
        int framed = 0;
        // The cap of 1000 ends the loop if the saucer never dies; the frame count below then fails
        // instead of the test hanging.
        while (!saucer->bDead && framed < 1000) {
            ++qel->frameCount;
            saucer->frame();
            ++framed;
        }
        EXPECT_EQ(framed, c.framesToLeave);
        EXPECT_EQ(countOf<ZigzagPurple>(screen->pEnemyShots), (framed + 1) / c.period) << "frame counts 2.." << framed + 1;
        EXPECT_EQ(screen->pPlayers[0]->score, 0) << "flying off pays nothing";
        screen->pEnemies->frame();
    }
}

TEST_F(Space, TheHumIsPannedAlongWithTheSaucer)
{
    // The values follow (x - 320) / 320, with the middle of the 640 wide field at 0: x = -50 gives
    // -370 / 320 = -1.15625, outside the channel's range because panFor itself does not clamp.
    EXPECT_EQ(FlyingSaucer::panFor(320), 0.0f);
    EXPECT_EQ(FlyingSaucer::panFor(-50), -1.15625f) << "the channel clamps it to -1";
    EXPECT_EQ(FlyingSaucer::panFor(640), 1.0f);
}

TEST_F(Space, AShotDownSaucerDropsAGiftBoxOnceTheAtomIsOut)
{
    // Marks the atom as already dropped in this wave, so the kill below has to yield the gift box
    // instead.
    screen->bDroppedThisWave[Enemy::DROP_ATOM] = 1;
    auto* saucer = new FlyingSaucer(320, 100);
    screen->pEnemies->appendChild(saucer);
    saucer->takeDamage(100, 0);
    EXPECT_EQ(countOf<GiftBox>(screen->pPickups), 1);
    EXPECT_EQ(screen->pPlayers[0]->score, 1000);
}

TEST_F(Space, AsteroidStatisticsComeFromSizeAndSpeed)
{
    // Angle 0 gives no downward speed, which is why vy is raised to 1. Speed 6.9 pays 600 and 7.0
    // pays 700, so the fraction of the speed earns nothing.
    Asteroid flat(320, 100, Asteroid::ROCK, 4, 0.0, 6.9, 0.0);
    EXPECT_EQ(flat.vy, 1.0) << "nothing drifts sideways without falling";
    EXPECT_EQ(flat.killScore, 600);
    EXPECT_EQ(flat.hitPoints, 400);
    Asteroid seven(320, 100, Asteroid::BURNING, 9, angles::HALF_PI, 7.0, 0.0);
    EXPECT_EQ(seven.killScore, 700);
    EXPECT_EQ(seven.pSurface->width, game()->bmp_asteroidBigFire->getSurf(0)->width);
}

TEST_F(Space, ASplittingRockMakesThirteenInAll)
{
    // Sizes go 11, 7, 3, and a rock of size 3 is too small to split, which makes 1 + 3 + 9 = 13.
    // The pieces must inherit bBounce, pieces and sizeStep, or the later generations would come
    // out differently.
    auto* big = new Asteroid(320, 240, Asteroid::ROCK, 11, 1.0, 2.0, 1.0);
    big->bBounce = 1;
    big->pieces = 3;
    big->sizeStep = 4;
    screen->pEnemies->appendChild(big);
    int destroyed = 0;
    for (int round = 0; round < 20 && count(screen->pEnemies); ++round) {
        for (BasicLink* child = screen->pEnemies->firstChild; child; child = child->next) {
            auto* rock = static_cast<Asteroid*>(child);
            // A destroyed rock stays linked until the layer's next frame, so without this check it
            // would be counted twice.
            if (rock->bDead) continue;
            EXPECT_TRUE(rock->bBounce);
            EXPECT_EQ(rock->pieces, 3);
            EXPECT_TRUE(rock->size == 11 || rock->size == 7 || rock->size == 3) << rock->size;
            rock->takeDamage(rock->hitPoints, 0);
            ++destroyed;
        }
        screen->pEnemies->frame();
    }
    EXPECT_EQ(destroyed, 13);
}

TEST_F(Space, SizeFourDoesNotSplitButSizeFiveDoes)
{
    // The limit lies between these two sizes. The dead rock is still in the layer when it is
    // counted, so size 4 leaves 1 and size 5 leaves 1 + 3 = 4.
    for (i32 size : {4, 5}) {
        screen->pEnemies->destroyChildren();
        auto* rock = new Asteroid(320, 240, Asteroid::ROCK, size, 1.0, 2.0, 1.0);
        rock->pieces = 3;
        screen->pEnemies->appendChild(rock);
        rock->die(0);
        EXPECT_EQ(count(screen->pEnemies), size == 4 ? 1 : 4) << size;
    }
}

TEST_F(Space, BouncingRocksTurnPastTheEdgeAndOthersLeaveOnlyMovingAway)
{
    // The turn is tested against the position before the move: 640 is not past the edge, so the
    // rock goes on to 643, while 641 is, so it turns and lands on 638.
    Asteroid atEdge(640, 240, Asteroid::ROCK, 4, 0.0, 3.0, 0.0);
    atEdge.bBounce = 1;
    atEdge.frame();
    EXPECT_EQ(atEdge.x, 643.0) << "at 640 exactly it does not turn yet";
    atEdge.x = 641;
    atEdge.frame();
    EXPECT_EQ(atEdge.x, 638.0) << "turns before moving";

    Asteroid shower(100, -300, Asteroid::ROCK, 4, angles::HALF_PI, 3.0, 0.0);
    shower.frame();
    EXPECT_FALSE(shower.bDead) << "far above the field but falling in";
    // Below the field and still falling, so it can't come back and dies in this frame; the one
    // above was just as far outside but heading in.
    Asteroid gone(100, 530, Asteroid::ROCK, 4, angles::HALF_PI, 3.0, 0.0);
    gone.frame();
    EXPECT_TRUE(gone.bDead);
}

TEST_F(Space, TrailSmokeOnlyAtFullDetail)
{
    // The detail setting doubles as the expected number of smoke puffs from one frame: 0 or 1.
    for (i32 detail : {0, 1}) {
        game()->settings.detail = detail;
        screen->pTrails->destroyChildren();
        Asteroid rock(320, 240, Asteroid::ROCK, 9, angles::HALF_PI, 3.0, 0.0);
        rock.frame();
        EXPECT_EQ(countOf<Smoke>(screen->pTrails), detail) << detail;
    }
}

TEST_F(Space, BurningRocksCrossOnlyTheLateSkies)
{
    // Systems 7 and 8 are the two sides of the limit. The rocks are looked for in pExplosions, not
    // pEnemies, which is what keeps them scenery. The layer is emptied first so that the count
    // covers this system's 500 frames alone.
    for (i32 system : {7, 8}) {
        screen->system = system;
        screen->pExplosions->destroyChildren();
        for (int i = 0; i < 500; ++i) screen->frame();
        const i32 rocks = countOf<Asteroid>(screen->pExplosions);
        if (system == 7) {
            EXPECT_EQ(rocks, 0);
        } else {
            EXPECT_GT(rocks, 0);
            EXPECT_EQ(count(screen->pEnemies), 0) << "scenery only";
        }
    }
}

}  // namespace
