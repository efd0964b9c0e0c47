// The engine object on the injected clock: which frames tick, wait and change the mode, how the
// one-step mode changes are announced, and what it reads from its configuration files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <utility>
#include <vector>

#include "core/engine/Formatting.h"
#include "core/objects/ObjectLink.h"
#include "core/engine/Qel.h"
#include "core/objects/QelBase.h"
#include "core/engine/TimeKeeper.h"
#include "media/audio/QelAudio.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "media/text/FontQuad.h"
#include "platform/system/InstanceLock.h"
#include "support/HeadlessEngine.h"

namespace {

// An engine object that records the mode changes it is told about.
class ModeRecorder : public QelBase {
public:
    // Called once per step of a mode change. The second list records what qel->qelMode held during
    // the call, which shows whether the new mode is already in force when objects are told.
    void onQELmodeChange(i32 from, i32 to) override
    {
        changes.emplace_back(from, to);
        modeWhileTold.push_back(qel->qelMode);
    }
    std::vector<std::pair<i32, i32>> changes;
    std::vector<i32> modeWhileTold;
};

using Changes = std::vector<std::pair<i32, i32>>;

// Moves on by one character after a hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ModeMachine : public ::testing::Test {
protected:
    // The engine is started afresh for each test, so each begins in MODE_OK with a frame count of
    // 1.
    void SetUp() override { engine.start(); }

    // What one frame did: ticked (frame count), waited (the frame clock moved), mode after it.
    struct FrameResult {
        int ticks;
        double clockAdvance;
        i32 mode;
    };
    // Reads the counter and the frame clock before and after a single engine frame and returns the
    // differences, so a test needs no absolute times. The mode is the one the frame ended in.
    FrameResult frame()
    {
        const int frames = qel->frameCount;
        const double clock = qel->timer.globalClock;
        engine.runFrames(1);
        return {qel->frameCount - frames, qel->timer.globalClock - clock, qel->qelMode};
    }

    HeadlessEngine engine;
};

TEST_F(ModeMachine, RunningFramesTickAndWaitOnePeriodEach)
{
    EXPECT_EQ(qel->qelMode, MODE_OK);
    EXPECT_EQ(qel->frameCount, 1);
    for (int i = 0; i < 3; ++i) {
        const FrameResult r = frame();
        EXPECT_EQ(r.ticks, 1);
        // 0.015 seconds is the default frame period. The clock is injected, so the wait moves it
        // by just that much and a tight tolerance holds.
        EXPECT_NEAR(r.clockAdvance, 0.015, 1e-9);
        EXPECT_NEAR(qel->getFrameDelta(), 0.015, 1e-9);
        EXPECT_EQ(r.mode, MODE_OK);
    }
}

TEST_F(ModeMachine, AModeChangeTakesAFrameOfItsOwnAndIsAnnouncedToEveryLiveObject)
{
    // Made after the engine has started, so it hears of changes from here on, and as a local it is
    // gone before the fixture's engine is.
    ModeRecorder recorder;
    // Clearing the flag changes nothing yet; the next frame notices it and spends itself on the
    // change, with no tick and no wait.
    qel->bActive = 0;
    FrameResult r = frame();
    EXPECT_EQ(r.ticks, 0);
    EXPECT_EQ(r.clockAdvance, 0.0);
    EXPECT_EQ(r.mode, MODE_PAUSED);
    // The numbers are the modes: 3 is MODE_OK, 2 MODE_PAUSED and 1 MODE_DEVICELOST.
    EXPECT_EQ(recorder.changes, (Changes{{3, 2}}));
    // Already 2 during the call, so an object that reads qel->qelMode in its handler sees the new
    // mode.
    EXPECT_EQ(recorder.modeWhileTold, (std::vector<i32>{2}));

    // Paused with ticking while paused (the default): a frame like a running one.
    r = frame();
    EXPECT_EQ(r.ticks, 1);
    EXPECT_NEAR(r.clockAdvance, 0.015, 1e-9);
    EXPECT_EQ(r.mode, MODE_PAUSED);

    qel->bActive = 1;
    r = frame();
    EXPECT_EQ(r.ticks, 0);
    EXPECT_EQ(r.mode, MODE_OK);
    EXPECT_EQ(recorder.changes, (Changes{{3, 2}, {2, 3}}));

    const std::string log = engine.log();
    // The text stops at "(t=" because the time of the request follows it.
    EXPECT_NE(log.find("Qel::changeQELmode(): Change request from 3 to 2 (t="), std::string::npos);
    EXPECT_NE(log.find("Qel::changeQELmode(): Changing mode from 3 to 2.\r\n"), std::string::npos);
    // The time keeper, the focus manager, the system font, the console, the network manager's
    // queue head and the recorder are alive.
    EXPECT_NE(log.find("Qel::changeQELmode(): Notifying 6 objects.\r\n"), std::string::npos);
    // One line for the pause and one for the resume.
    EXPECT_EQ(countOf(log, "Qel::changeQELmode(): Mode change complete.\r\n"), 2);
}

TEST_F(ModeMachine, AResetDropsToDeviceLostOneStepAtATimeAndComesBackInTwoFrames)
{
    ModeRecorder recorder;
    qel->bResetPending = 1;
    FrameResult r = frame();
    EXPECT_EQ(r.ticks, 1);  // the frame itself ran; the reset acts at its end
    EXPECT_EQ(r.mode, MODE_DEVICELOST);
    EXPECT_EQ(qel->bResetPending, 0);
    // Both steps down happen in the same frame and are announced separately; an object never sees
    // a jump from 3 to 1.
    EXPECT_EQ(recorder.changes, (Changes{{3, 2}, {2, 1}}));

    r = frame();  // the presentation is restored
    EXPECT_EQ(r.ticks, 0);
    EXPECT_EQ(r.mode, MODE_PAUSED);
    r = frame();
    EXPECT_EQ(r.ticks, 0);
    EXPECT_EQ(r.mode, MODE_OK);
    // The way back takes one frame per step, unlike the way down, and neither of those frames
    // ticks.
    EXPECT_EQ(recorder.changes, (Changes{{3, 2}, {2, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(frame().ticks, 1);
}

TEST_F(ModeMachine, ModeChangesDuringShutdownChangeNothingAndTellNobody)
{
    ModeRecorder recorder;
    // With this flag up a request is logged and dropped, so objects aren't called while the engine
    // is being taken down.
    qel->bShuttingDown = 1;
    qel->changeQELmode(MODE_DEVICELOST);
    EXPECT_EQ(qel->qelMode, MODE_OK);
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_NE(engine.log().find("Qel::changeQELmode(): Shutdown in progress -- ignoring.\r\n"), std::string::npos);
    // Put back so that the fixture can shut its engine down in the usual way.
    qel->bShuttingDown = 0;
}

TEST_F(ModeMachine, LiveObjectsAreToldInOrderOfConstruction)
{
    // Declared before the objects that hold a reference to it, so it outlives them.
    std::vector<int> order;
    struct Numbered : QelBase {
        Numbered(std::vector<int>& order, int number) : order(order), number(number) {}
        void onQELmodeChange(i32, i32) override { order.push_back(number); }
        std::vector<int>& order;
        int number;
    };
    Numbered first(order, 1), second(order, 2), third(order, 3);
    // From MODE_OK this is a single step, so each object adds its number once.
    qel->changeQELmode(MODE_PAUSED);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Pausing with ticking while paused switched off: no ticks, 500 ms sleeps, and engine time stands
// still from the pause to the resume instead of running on and jumping back afterwards.
TEST(PausedEngine, WithoutTickingWhilePausedSleepsAndKeepsEngineTimeStill)
{
    HeadlessEngine engine;
    // Has to be written before the start, which is when the configuration is read.
    engine.writeUserConfiguration("[Qel]\nbTickWhilePaused=No\n");
    engine.start();
    engine.runFrames(3);

    qel->bActive = 0;
    // This frame is the mode change itself, so the engine time taken afterwards is that of the
    // pause.
    engine.runFrames(1);
    ASSERT_EQ(qel->qelMode, MODE_PAUSED);
    const double pausedAt = qel->getEngineTime();
    const int frames = qel->frameCount;
    const i64 before = engine.clock.nanoseconds;
    engine.runFrames(10);  // each sleeps 500 ms
    EXPECT_EQ(qel->frameCount, frames);
    // Ten sleeps of 0.5 s make 5.0 s on the injected clock; no real time has to pass.
    EXPECT_NEAR((engine.clock.nanoseconds - before) / 1e9, 5.0, 1e-6);
    EXPECT_DOUBLE_EQ(qel->getEngineTime(), pausedAt);

    qel->bActive = 1;
    engine.runFrames(1);
    ASSERT_EQ(qel->qelMode, MODE_OK);
    // The five seconds slept are not caught up on resuming. The time keeper holds them as
    // discarded, so engine time continues from the moment of the pause.
    EXPECT_NEAR(qel->getEngineTime(), pausedAt, 1e-9);
    EXPECT_NEAR(qel->pTimeKeeper->discardedTime, 5.0, 1e-6);
    // Checks that the time is running again and wasn't merely set back to the right value once.
    engine.clock.advanceSeconds(0.25);
    EXPECT_NEAR(qel->getEngineTime(), pausedAt + 0.25, 1e-9);
}

// The counterpart with the default setting: 5 s spent paused count as engine time, but the 3 s
// with the device lost do not.
TEST(PausedEngine, WithTickingWhilePausedEngineTimeRunsOnButStandsStillWhileTheDeviceIsLost)
{
    HeadlessEngine engine;
    engine.start();
    qel->bActive = 0;
    engine.runFrames(1);
    const double pausedAt = qel->getEngineTime();
    engine.clock.advanceSeconds(5.0);
    EXPECT_NEAR(qel->getEngineTime(), pausedAt + 5.0, 1e-9);

    qel->changeQELmode(MODE_DEVICELOST);
    const double lostAt = qel->getEngineTime();
    engine.clock.advanceSeconds(3.0);
    EXPECT_DOUBLE_EQ(qel->getEngineTime(), lostAt);
    // One step up is enough to start the time again, and it continues at lostAt without the lost 3
    // s.
    qel->changeQELmode(MODE_PAUSED);
    EXPECT_NEAR(qel->getEngineTime(), lostAt, 1e-9);
}

// A debug level alone, or one with a wrong code, leaves the engine in release mode with level 0;
// the right code lets the level 3 through.
TEST(EngineConfiguration, DebugModeNeedsTheAccessCode)
{
    struct Case {
        std::string configuration;
        u8 release;
        i32 debugLevel;
    };
    const std::vector<Case> cases{
        {"[Qel]\ndebugLevel=3\n", 1, 0},
        {"[Qel]\ndebugLevel=3\ndebugCode=12345\n", 1, 0},
        {"[Qel]\ndebugLevel=3\ndebugCode=" + std::to_string(QEL_DEBUG_CODE) + "\n", 0, 3},
    };
    for (const Case& c : cases) {
        HeadlessEngine engine;
        engine.writeUserConfiguration(c.configuration);
        engine.start();
        EXPECT_EQ(qel->bRelease, c.release) << c.configuration;
        EXPECT_EQ(qel->debugLevel, c.debugLevel) << c.configuration;
        // Shut down by hand, because the leak report is written while the engine object is
        // destroyed and the log is read right after.
        engine.shutdown();
        const bool leakReport = engine.log().find("Objects still allocated (memory leaks?):") != std::string::npos;
        // The heading appears in debug mode and stays out of the log in release mode.
        EXPECT_EQ(leakReport, c.release == 0) << c.configuration;
    }
}

TEST(EngineShutdown, ObjectsOutlivingTheEngineAreReportedInDebugModeAndCanStillBeDeleted)
{
    HeadlessEngine engine;
    engine.writeUserConfiguration("[Qel]\ndebugCode=" + std::to_string(QEL_DEBUG_CODE) + "\n");
    engine.start();
    auto* straggler = new QelBase();
    // Listed as QelBase in the report too, although it is a derived class, so the expected text
    // holds the same name twice.
    auto* second = new ModeRecorder();
    engine.shutdown();
    EXPECT_NE(engine.log().find("Qel::~Qel(): Objects still allocated (memory leaks?):\r\n"
                                "\tQel::~Qel(): QelBase\r\n\tQel::~Qel(): QelBase\r\n"
                                "\tQel::~Qel(): Done. Clean exit."),
              std::string::npos)
        << engine.log();
    // The engine is already gone here, so the destructor of an object must cope without it.
    delete straggler;
    delete second;
}

TEST(EngineConfiguration, ReadsTheStaticValuesAndKeepsUserValuesRead)
{
    // The constructor's text is the static configuration; the user's own file is written
    // separately below. Values from both must arrive in the same engine object.
    HeadlessEngine engine(
        "[Language]\nbMultilanguage=No\nsingleLanguage=2\n[Edition]\nbHoliday=Yes\n"
        "[Graphics]\nditherDepth=16\n[Input]\nhardwareMouseScaling=1.5\n");
    engine.writeUserConfiguration("[Qel]\nframeRate=0.04\ndefaultLanguage=3\nmaxFrameDuration=0.1\n");
    engine.start();
    EXPECT_EQ(qel->bMultilanguage, 0);
    EXPECT_EQ(qel->singleLanguage, 2);
    EXPECT_EQ(qel->bHoliday, 1);
    EXPECT_EQ(qel->ditherDepth, 16);
    EXPECT_DOUBLE_EQ(qel->hardwareMouseScaling, 1.5);
    // In spite of its name the key frameRate holds the seconds per frame, so 0.04 becomes the
    // frame duration unchanged.
    EXPECT_DOUBLE_EQ(qel->timer.frameDuration, 0.04);
    EXPECT_DOUBLE_EQ(qel->maxFrameDuration, 0.1);
    EXPECT_EQ(qel->defaultLanguage, 3);
    // Changed while running, so the saved file must show 1 and not the 3 that was read.
    qel->defaultLanguage = 1;
    engine.shutdown();
    const std::string saved = readWholeFile((engine.userFolder() / "ZK4.cfg").string());
    EXPECT_NE(saved.find("defaultLanguage=1\r\n"), std::string::npos) << saved;
    // A value that was read and not changed is written back as the user typed it, not reformatted.
    EXPECT_NE(saved.find("frameRate=0.04\r\n"), std::string::npos) << saved;
    // This key was not in the user's file; its default is written out along with the rest.
    EXPECT_NE(saved.find("bTickWhilePaused=Yes\r\n"), std::string::npos) << saved;
}

TEST(EngineConfiguration, UnusableNumbersFallBackToTheirDefaultsWithALogLineNamingTheKey)
{
    HeadlessEngine engine;
    // Covers different ways to be unusable: far too large, negative, beyond 32 bits, not a number,
    // and zero where a size is needed. The last key, fovHeight, is valid and serves as the
    // control.
    engine.writeUserConfiguration(
        "[Qel]\nframeRate=1e308\nmaxFrameDuration=-1\n"
        "[QelAudio]\nfrequency=1310721\n"
        "[QelGraphics]\nbFullScreen=No\nscreenWidth=99999999999\nscreenHeight=nan\nfovWidth=0\nfovHeight=480\n");
    engine.start();
    EXPECT_DOUBLE_EQ(qel->timer.frameDuration, 0.015);
    EXPECT_DOUBLE_EQ(qel->maxFrameDuration, 0.05);
    EXPECT_EQ(qel->pQelAudio->frequency, 22050);
    EXPECT_EQ(qel->pQelGraphics->screenWidth, 640);
    EXPECT_EQ(qel->pQelGraphics->screenHeight, 480);
    EXPECT_EQ(qel->pQelGraphics->fovWidth, 640);
    EXPECT_EQ(qel->pQelGraphics->fovHeight, 480);
    const std::string log = engine.log();
    for (const char* line : {"Key 'frameRate' in section 'Qel' holds '1e308'", "Key 'maxFrameDuration' in section 'Qel' holds '-1'",
                             "Key 'frequency' in section 'QelAudio' holds '1310721'",
                             "Key 'screenWidth' in section 'QelGraphics' holds '99999999999'",
                             "Key 'screenHeight' in section 'QelGraphics' holds 'nan'",
                             "Key 'fovWidth' in section 'QelGraphics' holds '0'"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // A usable value gets no log line, even though 480 is also what screenHeight falls back to.
    EXPECT_EQ(log.find("Key 'fovHeight'"), std::string::npos);
    // The user's file is written at shutdown, so it can be read only after this.
    engine.shutdown();
    // The defaults are what the file holds from now on.
    const std::string saved = readWholeFile((engine.userFolder() / "ZK4.cfg").string());
    // The default replaces the rejected 1e308 and is written with eight decimals, unlike a text
    // taken over from the user.
    EXPECT_NE(saved.find("frameRate=0.01500000\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("frequency=22050\r\n"), std::string::npos) << saved;
}

TEST(EngineConfiguration, DebugLevelRepeatKeysAndFontCacheLifetimeAreReadWithinRanges)
{
    struct Case {
        const char* configuration;
        i32 cacheTTLframes;
        double repeatRate, repeatDelay;
        std::vector<const char*> logLines;
    };
    // In the first case the values are out of range and give way to the defaults 2, 0.1 and 0.25.
    // The second stays within range and must be taken as it is. Zero is refused as a repeat rate
    // but allowed as a repeat delay.
    const Case cases[] = {
        {"[Qel]\ndebugLevel=-7\n[QelInput]\nrepeatRate=0\nrepeatDelay=1e9\n[FontQuad]\ncacheTTLframes=2147483647\n", 2,
         0.1, 0.25,
         {"Key 'debugLevel' in section 'Qel' holds '-7'", "Key 'repeatRate' in section 'QelInput' holds '0'",
          "Key 'repeatDelay' in section 'QelInput' holds '1e9'",
          "Key 'cacheTTLframes' in section 'FontQuad' holds '2147483647'"}},
        {"[Qel]\ndebugLevel=255\n[QelInput]\nrepeatRate=1\nrepeatDelay=0\n[FontQuad]\ncacheTTLframes=60\n", 60, 1.0,
         0.0, {}},
    };
    for (const Case& c : cases) {
        HeadlessEngine engine;
        engine.writeUserConfiguration(c.configuration);
        engine.start();
        auto* font = new FontQuad();
        EXPECT_EQ(font->cacheTTLframes, c.cacheTTLframes) << c.configuration;
        // Deleted while the engine is still there, so that it isn't among the objects left over at
        // shutdown.
        delete font;
        EXPECT_DOUBLE_EQ(qel->pQelInput->repeatRate, c.repeatRate) << c.configuration;
        EXPECT_DOUBLE_EQ(qel->pQelInput->repeatDelay, c.repeatDelay) << c.configuration;
        const std::string log = engine.log();
        for (const char* line : c.logLines) EXPECT_NE(log.find(line), std::string::npos) << line;
        if (c.logLines.empty()) {
            // With no complaint expected, no key at all may be reported, which also covers the
            // debug level of 255.
            EXPECT_EQ(log.find("holds '"), std::string::npos) << log;
        }
    }
}

TEST(EngineConfiguration, AUserConfigurationThatCannotBeReadStopsTheStartNamingItAndLeavesNoLock)
{
    struct Case {
        const char* what;
        const char* reason;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder", "it is a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a FIFO", "it is not a regular file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"over 2 GiB", "it is larger than 2 GiB",
         [](const std::string& path) {
             writeWholeFile(path, "[Qel]\n");
             // 2^31 + 1 bytes is one more than 2 GiB. Extending the file with truncate avoids
             // writing that much data.
             ASSERT_EQ(truncate(path.c_str(), (off_t(1) << 31) + 1), 0);
         }},
    };
    for (const Case& c : cases) {
        HeadlessEngine engine;
        // The engine isn't started in this process, so the folder has to be made here before the
        // obstacle can be put into it.
        std::filesystem::create_directories(engine.userFolder());
        const std::string lockPath = (engine.userFolder() / "ZK4.lock").string();
        // Made in the parent before the child is started, so the child finds the obstacle in place
        // when it reads its configuration.
        c.make((engine.userFolder() / "ZK4.cfg").string());
        // The real fatal exit, in a child that holds the lock as the running program does; a start
        // that blocks on the FIFO is ended by the alarm.
        EXPECT_EXIT(
            {
                alarm(20);
                platform::InstanceLock lock;
                if (!lock.acquire(lockPath)) _exit(1);
                engine.start();
            },
            testing::ExitedWithCode(255), std::string("ZK4.cfg' cannot be read: ") + c.reason)
            << c.what;
        // Ending a process doesn't run the destructors of its locals, so the file must have been
        // removed on the fatal exit's own path.
        EXPECT_FALSE(std::filesystem::exists(lockPath)) << c.what;
    }
}

TEST(EngineFiles, ScreenshotNamesCarryDateEngineTimeAndKind)
{
    HeadlessEngine engine;
    engine.start();
    engine.clock.advanceSeconds(12.0);
    // The injected clock stands still between here and the calls below, so the names must carry
    // exactly this time.
    const std::string time = format("%.3lf", qel->getEngineTime());
    const std::string prefix = engine.userFolder().string() + "/ZK4 ";
    for (const bool withAlpha : {false, true}) {
        const std::string name = qel->screenshotFileName(withAlpha);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
        // "ZK4 2026-12-21 17.24.29 12.034.bmp": date and time in UTC, then engine time.
        const std::string rest = name.substr(prefix.size());
        // The date comes from the clock and is checked by length alone: 20 characters for date and
        // time with their spaces, then the engine time, then 4 for the extension. With a time of
        // 12.034 that makes 30.
        EXPECT_EQ(rest.size(), std::string("YYYY-MM-DD HH.MM.SS ").size() + time.size() + 4) << name;
        EXPECT_EQ(rest.substr(rest.size() - time.size() - 4), time + (withAlpha ? ".tga" : ".bmp")) << name;
    }
}

}  // namespace
