// The bouncing counter and the formation's sway between its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "game/objects/PingPong.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

namespace {

// The counter is taken by value, so the caller's own counter does not move.
std::vector<i32> steps(PingPong counter, int count)
{
    std::vector<i32> values;
    for (int i = 0; i < count; ++i) values.push_back(counter.step());
    return values;
}

TEST(PingPong, TurnsAtItsBoundsBeforeMoving)
{
    // The arguments are minimum, maximum, start and direction. A counter already on its bound
    // turns first and then moves, so 7 going up gives 6 and never a second 7.
    EXPECT_EQ(steps(PingPong(0, 7, 3, 1), 8), (std::vector<i32>{4, 5, 6, 7, 6, 5, 4, 3}));
    EXPECT_EQ(steps(PingPong(0, 7, 7, 1), 2), (std::vector<i32>{6, 5}));
    EXPECT_EQ(steps(PingPong(0, 7, 0, -1), 2), (std::vector<i32>{1, 2}));
    EXPECT_EQ(steps(PingPong(0, 7, 3, 3), 3), (std::vector<i32>{6, 7, 6})) << "a larger first step, kept in bounds";
    EXPECT_EQ(steps(PingPong(5, 5, 5, 1), 2), (std::vector<i32>{5, 5}));

    PingPong narrowed(-600, 600, 300, 1);
    // The value 300 now lies outside -10 to 130. The first step puts it on 130, and from there it
    // walks down by one.
    narrowed.minimum = -10;
    narrowed.maximum = 130;
    EXPECT_EQ(steps(narrowed, 3), (std::vector<i32>{130, 129, 128})) << "put on the nearer bound in one step";
}

TEST(PingPong, DrawsItsRandomStartBelowTheMaximumAndThenItsDirection)
{
    platform::seedRandom(7);
    const i32 first = platform::random(), second = platform::random();
    // Seeding again replays the same two numbers inside the constructor. A start of -1 and a
    // direction of 0 ask for random ones.
    platform::seedRandom(7);
    const PingPong counter(0, 15, -1, 0);
    // The remainder gives 0 to 14, so the maximum itself is never the start. The direction maps an
    // even draw to -1 and an odd one to 1.
    EXPECT_EQ(counter.value, first % 15);
    EXPECT_EQ(counter.direction, 2 * (second % 2) - 1);
}

TEST(PingPong, AOneFrameAnimationStartsOnItsOnlyFrame)
{
    // Equal or reversed bounds leave no range to draw a start from, so the counter begins at the
    // minimum. The direction must still come from the second draw, which keeps later random
    // numbers in step.
    for (const auto& [minimum, maximum] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{4, 2}}) {
        platform::seedRandom(11);
        platform::random();  // the start's draw
        const i32 direction = platform::random();
        platform::seedRandom(11);
        PingPong counter(minimum, maximum, -1, 0);
        EXPECT_EQ(counter.value, minimum);
        EXPECT_EQ(counter.direction, 2 * (direction % 2) - 1) << "the start's draw is still made";
        counter.step();
        EXPECT_GE(counter.value, std::min(minimum, maximum));
    }
}

using FormationSway = GameTest;

TEST_F(FormationSway, KeepsTheFormationBetweenFortyAndSixHundred)
{
    GameContext screen;
    EXPECT_EQ(screen.formationSway.minimum, 0);
    EXPECT_EQ(screen.formationSway.maximum, 80);
    EXPECT_GE(screen.formationSway.value, 0);
    EXPECT_LT(screen.formationSway.value, 80);

    // The sway's bounds are 40 minus the leftmost home and 600 minus the rightmost: homes from 50
    // to 470 give -10 and 130. The last row is the reset state without birds, which gives the
    // widest range, -600 to 600.
    const struct {
        i32 homeMin, homeMax, minimum, maximum;
    } boxes[] = {{50, 470, -10, 130}, {260, 260, -220, 340}, {640, 0, -600, 600}};
    for (const auto& box : boxes) {
        screen.formationMinX = box.homeMin;
        screen.formationMaxX = box.homeMax;
        screen.frame();
        EXPECT_EQ(screen.formationSway.minimum, box.minimum);
        EXPECT_EQ(screen.formationSway.maximum, box.maximum);
        EXPECT_EQ(screen.formationMinX, 640) << "ready for this frame's birds";
        EXPECT_EQ(screen.formationMaxX, 0);
    }

    // A sway left over from a wave without birds is put back in one frame, then moves by one.
    screen.formationSway.value = 300;
    std::vector<i32> values;
    for (int frame = 0; frame < 3; ++frame) {
        // Every frame resets the two extremes, so they are set again each time. Otherwise the
        // second frame would widen the bounds again.
        screen.formationMinX = 50;
        screen.formationMaxX = 470;
        screen.frame();
        values.push_back(screen.formationSway.value);
    }
    EXPECT_EQ(values, (std::vector<i32>{130, 129, 128}));
}

}  // namespace
