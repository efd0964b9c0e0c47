// The announcement of all 110 waves, and the lines that show it.
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "core/engine/Qel.h"
#include "game/resources/ResourceHandle.h"
#include "game/waves/TextMessage.h"
#include "game/waves/WaveTitleRecord.h"

namespace {

// Holds the announcement of every wave against a table of expected English titles, and separately
// measures how long a shown line lasts. The table counts from 0 and the game's records from 1, so
// wave N is compared with entry N - 1, and a row added or removed shifts all the waves after it.
// The timing test works on a single TextMessage without running the game: framesUntilGone() calls
// its frame(), advances the engine's frame count by hand and counts until the time is used up.
struct Title {
    const char* text1;
    // An empty string where the wave has no third line; it is compared like any other text.
    const char* text2;
    // 0 means steady, as for the first line.
    i32 blink1;
    i32 blink2;
    // Follows the stage: -1 to -9 through the first nine waves of a system, then -1 again for the
    // tenth. Wave 60, which leaves the asteroid belt, is the exception with -10.
    i32 skySpeed;
};

// Waves 1 to 110 in English, in order; the first line is always "wave N", steady.
const Title GOLDEN[WaveTitleRecord::WAVE_COUNT] = {
        {"first contact", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"paratroopers!", "", 0, 0, -5},
        {"death from above", "", 0, 0, -6},
        {"third time lucky", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"show'em who's boss!", "", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"one on one", "", 0, 0, -5},
        {"reinforcements", "watch your back!", 0, 2, -6},
        {"help!", "hang in there", 2, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"fight!", "", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"scramble!", "breakfast time", 0, 0, -5},
        {"be quick or be dead", "", 0, 0, -6},
        {"sunny side up", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"show'em who's boss!", "", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"vorrick interception", "stay near the center!", 0, 2, -5},
        {"incoming!", "", 0, 0, -6},
        {"engage!", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"mother-vorrick ship", "crack that shell!", 0, 1, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"uh-oh", "terminator vorricks", 2, 0, -5},
        {"be quick or be dead", "", 0, 0, -6},
        {"keep moving!", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"show'em who's boss!", "", 0, 0, -1},
        {"heads up!", "incoming asteroids", 0, 2, -1},
        {"asteroids", "", 0, 0, -2},
        {"more asteroids", "", 0, 0, -3},
        {"yet more asteroids", "", 0, 0, -4},
        {"halfway there", "", 0, 0, -5},
        {"hang in there!", "", 0, 0, -6},
        {"are we there yet?", "", 0, 0, -7},
        {"almost there", "", 0, 0, -8},
        {"just one more!", "", 0, 0, -9},
        {"leaving asteroid belt", "bonus?", 0, 0, -10},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"one on one", "", 0, 0, -5},
        {"reinforcements", "watch your back!", 0, 2, -6},
        {"help!", "hang in there", 2, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"mother-vorrick ship", "so, we meet again!", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"berserk vorricks!", "don't make them mad!", 0, 0, -5},
        {"shh... quiet...", "", 0, 0, -6},
        {"speak softly and carry a big pan", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"fight!", "", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"vorrick interception", "stay near the center!", 0, 2, -5},
        {"incoming!", "", 0, 0, -6},
        {"engage!", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"show'em who's boss!", "", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"uh-oh", "terminator vorricks", 2, 0, -5},
        {"be quick or be dead", "", 0, 0, -6},
        {"keep moving!", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"fight!", "", 0, 0, -1},
        {"initial approach", "", 0, 0, -1},
        {"classic invasion", "", 0, 0, -2},
        {"one more time", "", 0, 0, -3},
        {"meteor shower", "watch out!", 0, 2, -4},
        {"paratroopers!", "", 0, 0, -5},
        {"death from above", "", 0, 0, -6},
        {"third time lucky", "", 0, 0, -7},
        {"asteroids!", "no,really", 0, 0, -8},
        {"bonus", "", 0, 0, -9},
        {"mother-vorrick ship", "final showdown!", 0, 1, -1},
};

TEST_F(FlowTest, EveryWaveHasItsTitlesBlinksAndSkySpeed)
{
    // The titles must be made while English is the current language, or the comparison with the
    // table fails.
    auto game = makeGame();
    for (i32 wave = 1; wave <= WaveTitleRecord::WAVE_COUNT; ++wave) {
        SCOPED_TRACE(wave);
        const WaveTitleRecord& record = game->waveTitles[wave];
        const Title& expected = GOLDEN[wave - 1];
        // The first line is built from the wave number, so the table does not carry it.
        EXPECT_EQ(record.text0, "wave " + std::to_string(wave));
        EXPECT_EQ(record.text1, expected.text1);
        EXPECT_EQ(record.text2, expected.text2);
        EXPECT_EQ(record.blink0, 0);
        EXPECT_EQ(record.blink1, expected.blink1);
        EXPECT_EQ(record.blink2, expected.blink2);
        EXPECT_EQ(record.skySpeed, expected.skySpeed);
    }
}

// Frames until the line's time has run out; the time runs down by the nominal frame period in
// every frame, shown or blinked off.
i32 framesUntilGone(TextMessage& line)
{
    i32 frames = 0;
    // A line whose time never runs down ends the loop after 1000 frames, so the test fails on the
    // count instead of hanging. The condition comes first, so a line with no time left counts 0
    // frames.
    while (line.timeLeft > 0.0 && frames < 1000) {
        line.frame();
        // No engine frame runs between the calls, so the count is moved on here; blinking that
        // goes by it would otherwise stay in one phase.
        ++qel->frameCount;
        ++frames;
    }
    return frames;
}

TEST_F(FlowTest, ALineLastsItsSecondsInNominalFramesBlinkingOrNot)
{
    // Stops the test at once if the period is different, because the 50 frames below are 2.0 /
    // 0.04.
    ASSERT_DOUBLE_EQ(qel->timer.frameDuration, 0.04);
    TextMessage line(harness.root()->fontMedium, 125);
    // The steady line and three blink values must all give the same count, which shows that frames
    // blinked off use up time as well.
    for (const i32 blink : {0, 1, 2, 4}) {
        // Sets the time anew, so the one object can be used again after the previous round has run
        // it down to nothing.
        line.setText("wave 1", 2.0, blink);
        EXPECT_EQ(framesUntilGone(line), 50) << "blink " << blink;
    }
    line.setText("incoming asteroids", 2.0, 2);
    // One frame uses 0.04 s of the 2.0, so the line is still running when it is hidden and the 0
    // that follows comes from hide().
    line.frame();
    line.hide();
    EXPECT_EQ(line.timeLeft, 0.0);
    EXPECT_EQ(framesUntilGone(line), 0) << "hidden at once";
}

}  // namespace
