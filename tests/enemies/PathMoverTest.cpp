// Paths: the curve steps, the waits, the queue's order and the formation's sway flags.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/engine/Qel.h"
#include "game/enemies/base/PathMover.h"

namespace {

// Marks a tangent component the caller leaves open, for the mover to work out itself.
constexpr double U = PathMover::UNSET;

// Counts the calls at the end of a path, so the tests can tell one call from none or from repeated
// ones.
class CountingMover : public PathMover {
public:
    void onPathEnd() override { ++ends; }
    int ends = 0;
};

// Frames until the path ends (at most a limit); the frame count.
int framesToEnd(CountingMover& mover, int limit = 1000)
{
    // Counting starts at 1 so that the update which ends the path is included. A path that doesn't
    // end within the limit gives -1, which matches none of the expected counts.
    for (int frame = 1; frame <= limit; ++frame) {
        mover.update();
        if (mover.ends) return frame;
    }
    return -1;
}

using PathMoverTest = EnemyTest;

TEST_F(PathMoverTest, CurvesTakeTheirLengthOverTheSpeedOrAFixedNumberOfFrames)
{
    // At constant speed the frames are length over speed: 160 / 10 = 16 and 160 / 20 = 8. Without
    // it the curve takes 64 frames.
    struct Case {
        double speed;
        bool constant;
        int frames;
    } const cases[] = {{10.0, true, 16}, {10.0, false, 64}, {20.0, true, 8}};
    for (const Case& c : cases) {
        CountingMover mover;
        mover.speed = c.speed;
        mover.bConstantSpeed = c.constant;
        mover.addWaypoint(160, 0, U, U, U, U, 0);
        EXPECT_EQ(framesToEnd(mover), c.frames) << c.speed << (c.constant ? " constant" : " uniform");
        EXPECT_EQ(mover.ends, 1);
        EXPECT_TRUE(mover.bPathEnded);
        EXPECT_EQ(mover.x, 160.0);
        // An open end tangent gets length 125 in the direction of the waypoint, here straight
        // along x. The open start tangent is 0 because no earlier segment exists to carry one
        // over.
        EXPECT_EQ(mover.tangentOutX, 125.0) << "aimed from the start point at the waypoint";
        EXPECT_EQ(mover.tangentInX, 0.0);
        for (int i = 0; i < 5; ++i) mover.update();
        EXPECT_EQ(mover.ends, 1) << "an idle mover is not called again";
    }
}

TEST_F(PathMoverTest, QueuedSegmentsRunInOrderAndContinueSmoothly)
{
    CountingMover mover;
    mover.addWaypoint(160, 0, U, U, U, U, 0);
    mover.addWaypoint(160, 160, U, U, 0, 50, 0);
    // These 16 updates finish the first segment exactly. The end callback stays silent because a
    // waypoint is still queued.
    for (int i = 0; i < 16; ++i) mover.update();
    EXPECT_EQ(mover.ends, 0);
    EXPECT_EQ(mover.x, 160.0);
    EXPECT_EQ(mover.y, 0.0) << "stands at the first end point for the rest of that frame";
    EXPECT_GE(mover.t, 1.0);
    // The next waypoint is taken up only in this update, which also moves t on from the start of
    // the new curve.
    mover.update();
    EXPECT_EQ(mover.tangentInX, 125.0) << "the start tangent carries the first segment's end tangent";
    EXPECT_EQ(mover.tangentInY, 0.0);
    EXPECT_EQ(mover.tangentOutY, 50.0);
    EXPECT_GT(mover.t, 0.0);
    EXPECT_EQ(framesToEnd(mover) > 0, true);
    EXPECT_EQ(mover.y, 160.0);
}

TEST_F(PathMoverTest, WaitsLastTheirSecondsOfNominalFrames)
{
    // The timer is shared with every other test, so its frame duration is put back at the end. The
    // EXPECT checks in between don't leave the function when they fail, so the restore is still
    // reached.
    const double period = qel->timer.frameDuration;
    qel->timer.frameDuration = 0.04;
    struct Case {
        double seconds;
        int frames;
    } const cases[] = {{2.0, 50}, {0.0, 1}, {-1.0, 1}};
    // A wait of 2.0 seconds at 0.04 per frame lasts 50 frames. Zero and negative waits still take
    // one update, so the path ends and cannot stall.
    for (const Case& c : cases) {
        CountingMover mover;
        mover.setPosition(30, 40);
        mover.addWaypointSimple(c.seconds);
        EXPECT_EQ(framesToEnd(mover), c.frames) << c.seconds;
        EXPECT_EQ(mover.x, 30.0);
        EXPECT_EQ(mover.y, 40.0);
    }
    qel->timer.frameDuration = period;
}

TEST_F(PathMoverTest, SwayFlagsJoinAndLeaveTheFormationsOffset)
{
    screen->formationSway.value = 30;
    // Joining weights the sway by t and leaving by 1 - t, so both give half of 30, which is 15, at
    // the middle. At the end a joined member stands at 160 + 30 = 190 and a leaving one at 160.
    for (int flags : {PathMover::JOIN_SWAY, PathMover::LEAVE_SWAY}) {
        CountingMover mover;
        mover.bConstantSpeed = 0;  // 64 frames: t is 0.5 after 32
        mover.addWaypoint(160, 0, 0, 0, 0, 0, flags);
        for (int i = 0; i < 32; ++i) mover.update();
        double curveX, curveY;
        // This is the bare curve without sway, so the difference from x is the offset alone.
        mover.bezierPoint(mover.t, curveX, curveY);
        EXPECT_DOUBLE_EQ(mover.t, 0.5);
        EXPECT_DOUBLE_EQ(mover.x - curveX, 15.0) << flags;
        for (int i = 0; i < 32; ++i) mover.update();
        EXPECT_EQ(mover.ends, 1);
        EXPECT_EQ(mover.x, flags == PathMover::JOIN_SWAY ? 190.0 : 160.0);
        screen->formationSway.value = 10;
        mover.update();
        EXPECT_EQ(mover.x, flags == PathMover::JOIN_SWAY ? 170.0 : 160.0) << "a resting member follows the sway";
        // Put back for the second flag, whose expected offset of 15 also rests on a sway of 30.
        screen->formationSway.value = 30;
    }
}

TEST_F(PathMoverTest, SetPositionEndsTheSegmentAndDropsTheQueueSilently)
{
    CountingMover mover;
    mover.addWaypoint(160, 0, U, U, U, U, 0);
    mover.addWaypoint(0, 100, U, U, U, U, 0);
    for (int i = 0; i < 5; ++i) mover.update();
    mover.setPosition(50, 60);
    EXPECT_EQ(mover.x, 50.0);
    // The end point moves along with the position. If it kept the old segment's end, a resting
    // mover would jump back there on its next update.
    EXPECT_EQ(mover.endY, 60.0);
    EXPECT_EQ(mover.t, 1.0);
    EXPECT_FALSE(mover.hasWaypoints());
    for (int i = 0; i < 5; ++i) mover.update();
    EXPECT_EQ(mover.ends, 0);
    EXPECT_EQ(mover.x, 50.0);
}

TEST_F(PathMoverTest, ATangentIsUnsetOnlyWhenBothComponentsAreTheSentinel)
{
    CountingMover mover;
    // One component equals the sentinel but the other is a real 5.0, so the pair counts as given
    // and both values are kept as they are.
    mover.addWaypoint(100, 0, -32768.0, 5.0, U, U, 0);
    mover.update();
    EXPECT_EQ(mover.tangentInX, -32768.0);
    EXPECT_EQ(mover.tangentInY, 5.0);
}

}  // namespace
