// Physical time, its one calibration against the millisecond clock, and the frame timer's
// arithmetic, all on injected clocks.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/engine/Qel.h"
#include "core/engine/TimeKeeper.h"
#include "platform/system/Sleep.h"
#include "support/HeadlessEngine.h"

namespace {
// The manual clock's time of every swap while a test listens.
std::vector<i64>* swapTimes = nullptr;
ManualClock* swapClock = nullptr;
}  // namespace

// Stands in for SDL's swap in this program (the engine's call binds here first).
extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const auto realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (swapTimes) swapTimes->push_back(swapClock->nanoseconds);
    realSwap(window);
}

namespace {

// A counter and a millisecond clock that run apart by a chosen rate.
class SkewedClock : public platform::Clock {
public:
    explicit SkewedClock(double counterRate) : rate(counterRate), previous(&platform::clock())
    {
        platform::setClock(this);
    }
    ~SkewedClock() override { platform::setClock(previous); }

    u32 milliseconds() override { return static_cast<u32>(1000 + seconds * 1000.0); }
    bool counter(i64& ticks) override
    {
        ticks = counterOffset + static_cast<i64>(seconds * rate * 1e6);
        return true;
    }
    bool counterFrequency(i64& ticksPerSecond) override
    {
        ticksPerSecond = 1000000;
        return true;
    }

    double seconds = 0.0;  // true time
    double rate;
    platform::Clock* previous;
    i64 counterOffset = 0;
};

class TimeKeeping : public ::testing::Test {
protected:
    void SetUp() override { engine.start(); }
    HeadlessEngine engine;
};

TEST_F(TimeKeeping, FrameWaitArithmetic)
{
    QelTimer& timer = qel->timer;
    timer.setFrameDuration(0.04);
    const double start = timer.globalClock;

    // 10 ms of work: the wait lasts the other 30 ms and lands on the deadline.
    engine.clock.advanceSeconds(0.01);
    i64 before = engine.clock.nanoseconds;
    timer.wait();
    EXPECT_NEAR((engine.clock.nanoseconds - before) / 1e9, 0.03, 1e-6);
    EXPECT_NEAR(timer.globalClock - start, 0.04, 1e-6);
    EXPECT_NEAR(timer.previousClock, start, 1e-12);
    EXPECT_NEAR(timer.accuracy, 0.0, 1e-6);

    // A frame that overran its period does not wait; accuracy is the overrun and the next target
    // counts from this frame's end.
    const double lateStart = timer.globalClock;
    engine.clock.advanceSeconds(0.065);
    before = engine.clock.nanoseconds;
    timer.wait();
    EXPECT_EQ(engine.clock.nanoseconds, before);
    EXPECT_NEAR(timer.accuracy, 0.025, 1e-6);
    EXPECT_NEAR(timer.globalClock - lateStart, 0.065, 1e-6);
    before = engine.clock.nanoseconds;
    timer.wait();
    EXPECT_NEAR((engine.clock.nanoseconds - before) / 1e9, 0.04, 1e-6);
}

TEST_F(TimeKeeping, LateWakeUpsDoNotAddUpButAStallRestartsTheSchedule)
{
    QelTimer& timer = qel->timer;
    // Every sleep wakes 0.3 ms late, as a real one does.
    platform::setSleepHook([this](double s) { engine.clock.advanceSeconds(s + 0.0003); });
    timer.setFrameDuration(0.04);
    const double start = timer.globalClock;
    for (int frame = 0; frame < 100; ++frame) {
        engine.clock.advanceSeconds(0.01);
        timer.wait();
        EXPECT_NEAR(timer.accuracy, 0.0003, 1e-6);
    }
    // 100 periods and one wake-up's lateness, not a hundred of them.
    EXPECT_NEAR(timer.globalClock - start, 100 * 0.04 + 0.0003, 1e-6);

    // A wake-up more than a period late: the next frame gets a whole period, not a hurried one.
    platform::setSleepHook([this](double s) { engine.clock.advanceSeconds(s + 0.05); });
    timer.wait();
    platform::setSleepHook([this](double s) { engine.clock.advanceSeconds(s); });
    const double afterStall = timer.globalClock;
    timer.wait();
    EXPECT_NEAR(timer.globalClock - afterStall, 0.04, 1e-6);
}

TEST_F(TimeKeeping, AFrameIsShownSoonAfterItsInputAndAPeriodAfterTheFrameBefore)
{
    qel->timer.setFrameDuration(0.04);
    std::vector<i64> starts, swaps;
    swapTimes = &swaps;
    swapClock = &engine.clock;
    for (int frame = 0; frame < 40; ++frame) {
        starts.push_back(engine.clock.nanoseconds);
        engine.runFrames();
    }
    swapTimes = nullptr;
    ASSERT_EQ(swaps.size(), starts.size());
    // Once the showing point has come down to the frames' (here instant) work, the picture is
    // swapped a millisecond after the frame read its input, not at its deadline a period later.
    for (size_t i = 30; i < swaps.size(); ++i) {
        EXPECT_NEAR((swaps[i] - starts[i]) / 1e9, 0.001, 1e-6) << i;
        EXPECT_NEAR((swaps[i] - swaps[i - 1]) / 1e9, 0.04, 1e-6) << i;
    }
}

TEST_F(TimeKeeping, TheShowingPointFollowsTheWorkOfNearlyAllRecentFramesInSmallSteps)
{
    QelTimer& timer = qel->timer;
    timer.setFrameDuration(0.04);
    // One frame: its work, then its picture is shown; returns how long after its start.
    const auto frame = [&](double work) {
        const i64 start = engine.clock.nanoseconds;
        engine.clock.advanceSeconds(work);
        timer.waitToShow();
        const double shown = (engine.clock.nanoseconds - start) / 1e9;
        timer.wait();
        return shown;
    };
    double shown = 0.0;
    for (int i = 0; i < 200; ++i) shown = frame(0.008);
    // A millisecond after the work, for the driver to finish drawing.
    EXPECT_NEAR(shown, 0.009, 1e-6);

    // A frame whose work runs past the point is shown as soon as it is done; one such frame among
    // the recent ones leaves the point where it was.
    EXPECT_NEAR(frame(0.025), 0.025, 1e-6);
    EXPECT_NEAR(frame(0.008), 0.009, 1e-6);

    // Other work moves the point a quarter of a millisecond a frame at most, so that pictures
    // shown at it stay a period apart within that, until it fits the work again.
    for (const double work : {0.012, 0.003}) {
        for (int i = 0; i < 200; ++i) {
            const double point = timer.showDelay;
            shown = frame(work);
            EXPECT_LE(std::fabs(timer.showDelay - point), 0.00025 + 1e-9) << work << " frame " << i;
        }
        EXPECT_NEAR(shown, work + 0.001, 1e-6) << work;
    }

    // Work of most of a period is shown within half of it, or at once when it takes longer.
    for (int i = 0; i < 200; ++i) shown = frame(0.015);
    for (int i = 0; i < 200; ++i) shown = frame(0.018);
    EXPECT_NEAR(shown, 0.019, 1e-6);
    for (int i = 0; i < 200; ++i) shown = frame(0.03);
    EXPECT_NEAR(shown, 0.03, 1e-6);
    EXPECT_NEAR(timer.showDelay, 0.02, 1e-9);

    // A new period starts the record of the work again: the long frames before it are forgotten
    // at once, and the point comes down in its small steps.
    timer.setFrameDuration(0.04);
    for (int i = 0; i < 80; ++i) shown = frame(0.002);
    EXPECT_NEAR(shown, 0.003, 1e-6);
}

TEST_F(TimeKeeping, AWaitLongerThanASecondGivesUpWithAWarning)
{
    qel->timer.setFrameDuration(2.5);
    const i64 before = engine.clock.nanoseconds;
    qel->timer.wait();
    EXPECT_NEAR((engine.clock.nanoseconds - before) / 1e9, 1.0, 1e-6);
    EXPECT_NEAR(qel->timer.accuracy, -1.5, 1e-6);
    EXPECT_NE(engine.log().find("QelTimer::wait(): Warning: WaitForSingleObject timed out!\r\n"), std::string::npos);
}

TEST_F(TimeKeeping, PhysicalTimeNeverGoesBack)
{
    TimeKeeper& keeper = *qel->pTimeKeeper;
    engine.clock.advanceSeconds(2.0);
    const double t = keeper.getPhysicalTime();
    engine.clock.nanoseconds -= 1000000000;  // the hardware counter jumps back
    EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), t);
    engine.clock.advanceSeconds(1.5);
    EXPECT_NEAR(keeper.getPhysicalTime(), t + 0.5, 1e-9);
}

TEST(Calibration, ACounterMoreThanTwoPercentOffIsRescaledOnceWithoutAJump)
{
    struct Case {
        double rate;
        bool rescaled;
    };
    for (const Case c : {Case{1.03, true}, Case{0.97, true}, Case{1.01, false}}) {
        HeadlessEngine engine;
        engine.start();
        // The keeper under test runs on a skewed clock of its own.
        SkewedClock skewed(c.rate);
        platform::setSleepHook([&](double s) { skewed.seconds += s; });
        TimeKeeper keeper;

        skewed.seconds = 10.5 / c.rate + 0.001;  // just over 10 s of counter time
        const double before = keeper.getPhysicalTime();
        EXPECT_EQ(keeper.bCalibrated, 1);
        skewed.seconds += 1.0;
        const double after = keeper.getPhysicalTime();
        if (c.rescaled) {
            // From now on it runs at the millisecond clock's rate, continuing from where it stood.
            EXPECT_NEAR(after - before, 1.0, 1e-3) << c.rate;
        } else {
            EXPECT_NEAR(after - before, c.rate, 1e-3) << c.rate;
        }
        // Compared once only.
        const double rescaledPeriod = keeper.secondsPerCount;
        skewed.seconds += 20.0;
        keeper.getPhysicalTime();
        EXPECT_EQ(keeper.secondsPerCount, rescaledPeriod);
        platform::setSleepHook([&](double s) { engine.clock.advanceSeconds(s); });
    }
}

}  // namespace
