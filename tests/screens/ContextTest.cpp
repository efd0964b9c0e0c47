// A screen's own clock (the frame delta capped, then scaled), its strict lifetime, the pre- and
// post-objects around it, the current context and finding the screen an object belongs to.
#include "ScreenFixture.h"

#include "media/graphics/Camera.h"
#include "support/FatalErrorCatcher.h"

namespace {

// Records the time and step that each tick hands it.
class StepRecorder : public QelBase {
public:
    void tick(double time, double dt) override { steps.push_back({time, dt}); }
    struct Step {
        double time, dt;
    };
    std::vector<Step> steps;
};

class ContextTest : public ScreenFixture {};

}  // namespace

TEST_F(ContextTest, AStalledFrameAdvancesTheClockByTheCapThenTheScale)
{
    start("frameRate=0.20000000\r\n");  // every frame a stall against maxFrameDuration 0.05
    RecordingScreen screen(journal, "screen");
    StepRecorder child;
    screen.appendChild(&child);
    manager->push(&screen);
    frame(2);
    // Confirms the premise: the engine reports 0.2 s per frame, well over the cap, so the cases
    // below measure the capping.
    ASSERT_NEAR(qel->getFrameDelta(), 0.2, 1e-6);

    struct Case {
        double timeScale, expectedDelta;
    };
    // The scale is applied after the cap: at scale 2.0 a 0.2 s frame is cut to 0.05 and doubled to
    // 0.1. Scaling first would give 0.4, cut to 0.05, so the cases 2.0 and 0.5 tell the two orders
    // apart. Scale 0.0 comes last because the check after the loop needs a stopped clock.
    for (const Case c : {Case{1.0, 0.05}, Case{2.0, 0.1}, Case{0.5, 0.025}, Case{0.0, 0.0}}) {
        screen.timeScale = c.timeScale;
        const double before = screen.localTime;
        frame();
        EXPECT_NEAR(screen.delta, c.expectedDelta, 1e-9) << c.timeScale;
        EXPECT_NEAR(screen.localTime - before, c.expectedDelta, 1e-9) << c.timeScale;
        // Compared exactly: the child gets the very step the screen stored, and the clock already
        // advanced by it.
        EXPECT_EQ(child.steps.back().dt, screen.delta);
        EXPECT_EQ(child.steps.back().time, screen.localTime);
    }
    journal.take();
    frame();
    EXPECT_EQ(journal.take(), (Lines{"screen ticked", "screen drawn"}));  // a stopped screen is still drawn
    // The child is a local, so it is unlinked before it and the screen are destroyed.
    screen.unlinkChild(&child);
}

TEST_F(ContextTest, ANegativeCapStopsTheClockInsteadOfRunningItBackwards)
{
    start();
    RecordingScreen screen(journal, "screen");
    manager->push(&screen);
    frame(2);
    // Taken as it stands, this cap would turn each 0.02 s frame into a step of -0.5 and set the
    // clock back by 1.5 over the three frames.
    qel->maxFrameDuration = -0.5;
    const double before = screen.localTime;
    frame(3);
    EXPECT_EQ(screen.delta, 0.0);
    EXPECT_EQ(screen.localTime, before);
}

TEST_F(ContextTest, ShortFramesPassUncappedAndCoveredClocksStandStill)
{
    start();  // 0.02 s frames
    RecordingScreen below(journal, "below"), above(journal, "above");
    manager->push(&below);
    frame(2);
    const double belowTime = below.localTime;
    EXPECT_NEAR(below.delta, 0.02, 1e-6);
    manager->push(&above);
    // Four frames of 0.02 s make the 0.08 expected below, so the covering screen is ticked from
    // the first frame after its push.
    frame(4);
    EXPECT_EQ(below.localTime, belowTime);
    EXPECT_NEAR(above.localTime, 0.08, 1e-6);  // starts at 0 from its creation, counts only while ticked
}

TEST_F(ContextTest, TheLifetimeEndsTheScreenOnlyOncePassed)
{
    start();
    RecordingScreen screen(journal, "screen");
    screen.lifetime = 3.0;
    screen.localTime = 3.0;
    // With the scale at 0 the clock stays exactly on the limit, so the frames test equality
    // without a rounding error.
    screen.timeScale = 0.0;
    manager->push(&screen);
    frame(2);
    EXPECT_EQ(screen.localTime, 3.0);
    EXPECT_FALSE(screen.bFinished);  // equal is not past
    screen.timeScale = 1.0;
    frame();
    EXPECT_TRUE(screen.bFinished);

    RecordingScreen endless(journal, "endless");
    endless.localTime = 1000.0;
    manager->push(&endless);
    frame(2);
    EXPECT_FALSE(endless.bFinished);  // 0 is no limit
    // The flag and one more frame take the local screen off the manager before it goes out of
    // scope.
    endless.bFinished = 1;
    frame();
}

TEST_F(ContextTest, PreObjectSeesThePreviousClockAndPostObjectTheNewOne)
{
    start();
    RecordingScreen screen(journal, "screen");
    StepRecorder pre, post;
    screen.preObject = &pre;
    screen.postObject = &post;
    manager->push(&screen);
    frame(3);
    ASSERT_EQ(pre.steps.size(), 3u);
    ASSERT_EQ(post.steps.size(), 3u);
    EXPECT_EQ(pre.steps[0].time, 0.0);
    EXPECT_EQ(pre.steps[0].dt, 0.0);
    // What the pre-object gets in frame i is what the post-object got in frame i - 1, because the
    // screen moves its clock between the two calls. Frame 0 has no predecessor and is checked
    // above against the initial zeros.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(pre.steps[i].time, post.steps[i - 1].time);
        EXPECT_EQ(pre.steps[i].dt, post.steps[i - 1].dt);
    }
    EXPECT_EQ(post.steps[2].time, screen.localTime);
    EXPECT_EQ(post.steps[2].dt, screen.delta);
}

TEST_F(ContextTest, TheCurrentContextIsTheScreenWhileItTicksAndDrawsAndRestoredAfter)
{
    start();
    struct Probe : QelBase {
        void tick(double, double) override { duringTick = qel->pCurrentContext; }
        void render() override { duringRender = qel->pCurrentContext; }
        Context* duringTick = nullptr;
        Context* duringRender = nullptr;
    };
    RecordingScreen screen(journal, "screen");
    Probe inside, around;
    screen.appendChild(&inside);
    screen.postObject = &around;
    manager->push(&screen);
    frame();
    EXPECT_EQ(inside.duringTick, &screen);
    EXPECT_EQ(inside.duringRender, &screen);
    EXPECT_EQ(around.duringTick, manager);  // the post-object runs outside the screen
    EXPECT_EQ(around.duringRender, manager);
    EXPECT_EQ(qel->pCurrentContext, nullptr);

    EXPECT_EQ(inside.findContext(), &screen);
    EXPECT_EQ(screen.findContext(), &screen);
    screen.unlinkChild(&inside);
}

TEST_F(ContextTest, AScreenWithoutACameraStillTicksAndDraws)
{
    start();
    RecordingScreen screen(journal, "screen");
    delete screen.pCamera;
    screen.pCamera = nullptr;
    // A marker value: the mouse moves by 40, 40 below, and without a camera the screen's position
    // must keep these numbers.
    screen.mousePosition = {7, 8, 0};
    manager->push(&screen);
    move(40, 40);
    frame(2);
    EXPECT_EQ(journal.take(), (Lines{"screen entered", "screen ticked", "screen drawn", "screen ticked", "screen drawn"}));
    EXPECT_EQ(screen.mousePosition, (Vector3{7, 8, 0}));
}

TEST(FindContext, AnObjectOutsideAnyScreenIsFatal)
{
    FatalErrorCatcher catcher;
    QelBase orphan;
    // Stays empty when nothing is thrown, and the search at the end then fails too.
    std::string message;
    try {
        orphan.findContext();
    } catch (const FatalError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("Could not find any Context object."), std::string::npos) << message;
}
