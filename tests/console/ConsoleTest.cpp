/*
 * These tests drive the in-game console of a headless engine, either by setting key states and
 * running frames or by calling executeCommand and print directly, and read the result back from
 * the console's and engine's fields. A key state has its effect when frames run after it, so key
 * changes and runFrames calls alternate. The fixture starts a new engine for each test, which
 * keeps settings changed by one command out of the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/Console.h"
#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyboardDevice.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr u8 KEY_LSHIFT = 0x2A;
constexpr u8 KEY_GRAVE = 0x29;
constexpr u8 KEY_RETURN = 0x1C;
constexpr u8 KEY_PRIOR = 0xC9;
constexpr u8 KEY_NEXT = 0xD1;

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is started before qel is read. A null console fails here, and a fatal failure
        // in SetUp keeps the test body from running.
        engine.start();
        console = qel->pConsole;
        ASSERT_NE(console, nullptr);
    }

    void setKey(u8 code, bool down) { qel->pQelInput->keyboardDevice->setKey(code, down); }
    // Presses and releases a key over two frames.
    void tap(u8 code)
    {
        // The release gets a frame of its own, so that a second tap of the same key counts as a
        // new press.
        setKey(code, true);
        engine.runFrames(1);
        setKey(code, false);
        engine.runFrames(1);
    }

    HeadlessEngine engine;
    // Points at the engine's console; the test does not own it.
    Console* console = nullptr;
};

TEST_F(ConsoleFixture, ShiftAndGraveToggleTheConsole)
{
    tap(KEY_GRAVE);
    EXPECT_FALSE(console->bOpen) << "the grave key alone";

    // Shift stays down across both taps, so each press of the grave key toggles once: open, then
    // closed.
    setKey(KEY_LSHIFT, true);
    tap(KEY_GRAVE);
    EXPECT_TRUE(console->bOpen);
    tap(KEY_GRAVE);
    EXPECT_FALSE(console->bOpen);
    setKey(KEY_LSHIFT, false);

    // The grave key is already down when Shift arrives. The two further frames show that a held
    // key is not taken for a new press.
    setKey(KEY_GRAVE, true);
    engine.runFrames(1);
    setKey(KEY_LSHIFT, true);
    engine.runFrames(2);
    EXPECT_FALSE(console->bOpen) << "Shift pressed after the grave key";
}

TEST_F(ConsoleFixture, TypedCommandRunsOnEnter)
{
    console->bOpen = 1;
    for (u8 key : {0x20, 0x12, 0x30, 0x16, 0x22, 0x04})  // d e b u g 3
        tap(key);
    EXPECT_EQ(console->inputLine, "debug3");
    tap(0x0E);  // Backspace
    // Backspace took the 3 away, so Enter runs "debug4": the number needs no space before it.
    tap(0x05);  // 4
    tap(KEY_RETURN);
    EXPECT_EQ(qel->debugLevel, 4);
    EXPECT_EQ(console->inputLine, "");
}

TEST_F(ConsoleFixture, CommandsChangeTheirSettingsOrAnswerUnknown)
{
    console->executeCommand("debug 3");
    EXPECT_EQ(qel->debugLevel, 3);
    console->executeCommand("rel 0");
    EXPECT_EQ(qel->bRelease, 0);
    console->executeCommand("fontcache 1");
    EXPECT_EQ(qel->pQelGraphics->bEnableFontCache, 1);
    console->executeCommand("fps 0.02");
    EXPECT_DOUBLE_EQ(qel->timer.frameDuration, 0.02);
    // Setting the period also leaves both clocks at the same reading.
    EXPECT_EQ(qel->timer.globalClock, qel->timer.previousClock);

    const std::size_t before = console->history.size();
    // A known command with an unusable value is answered like an unknown one, with one history
    // line each, hence six more.
    for (const char* refused : {"fps 0", "fps -1", "fps nan", "fps inf", "debug x", "hello"})
        console->executeCommand(refused);
    EXPECT_DOUBLE_EQ(qel->timer.frameDuration, 0.02) << "a period must be finite and positive";
    ASSERT_EQ(console->history.size(), before + 6);
    EXPECT_EQ(console->history.back(), "Unknown command: hello");
    console->executeCommand("");
    EXPECT_EQ(console->history.size(), before + 6);
    // The log holds the whole refused command after "> " and ends the line with CR LF; the history
    // entry has no such prefix.
    EXPECT_NE(engine.log().find("> Unknown command: fps 0\r\n"), std::string::npos);
}

TEST_F(ConsoleFixture, ErrorAndCrashAreFatal)
{
    // While the catcher lives, a fatal error throws FatalError instead of ending the process, so
    // both commands can be tried in one test.
    FatalErrorCatcher catcher;
    EXPECT_THROW(console->executeCommand("error"), FatalError);
    // rfind from position 0 compares only the start of the text, leaving out the file and line
    // that follow.
    EXPECT_EQ(catcher.boxes.back().text.rfind("Error: Error requested.\n Function: Console::executeCommand()", 0), 0u);
    EXPECT_THROW(console->executeCommand("crash"), FatalError);
    EXPECT_EQ(catcher.boxes.back().text.rfind("Error: Crash requested.\n", 0), 0u);
}

TEST_F(ConsoleFixture, ScrolledViewStaysWhileTheNewestFollows)
{
    console->history.clear();
    // The index names the newest line in view; -1 goes with an empty history, so 100 lines bring
    // it to 99.
    console->historyIndex = -1;
    for (int i = 0; i < 100; ++i) console->print("line %d", i);
    EXPECT_EQ(console->historyIndex, 99);

    console->bOpen = 1;
    setKey(KEY_PRIOR, true);
    // Page Up moves one line a frame: 99 - 3 = 96.
    engine.runFrames(3);
    setKey(KEY_PRIOR, false);
    EXPECT_EQ(console->historyIndex, 96);
    console->print("new");
    EXPECT_EQ(console->historyIndex, 96) << "a scrolled view does not move";

    setKey(KEY_NEXT, true);
    // Ten frames could carry the view from 96 to 106, but it stops at the newest line, 100. Once
    // there it follows new lines again.
    engine.runFrames(10);
    setKey(KEY_NEXT, false);
    EXPECT_EQ(console->historyIndex, 100);
    console->print("newer");
    EXPECT_EQ(console->historyIndex, 101);
}

TEST_F(ConsoleFixture, HistoryDropsItsOldestLinesPastItsBound)
{
    console->history.clear();
    console->historyIndex = -1;
    for (std::size_t i = 0; i < Console::MAX_HISTORY + 10; ++i) console->print("%zu", i);
    EXPECT_EQ(console->history.size(), Console::MAX_HISTORY);
    // Lines "0" to "9" were dropped, and the index moved down with them to stay on the last line.
    EXPECT_EQ(console->history.front(), "10");
    EXPECT_EQ(console->historyIndex, static_cast<i32>(Console::MAX_HISTORY) - 1);
}

}  // namespace
