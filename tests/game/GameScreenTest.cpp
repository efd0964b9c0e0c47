// Game screens on the real screen stack: the clock copy and its moments, the camera kept while
// covered, the fade-in and the pointer, and knowing when they are popped.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "GameFixture.h"
#include "core/screens/ScreenFader.h"
#include "game/screens/GameScreen.h"

namespace {

// Counts, per moment asked for, the frames in which atTime answered true.
class ScriptedScreen : public GameScreen {
public:
    void frame() override
    {
        ++frames;
        for (auto& [t, hits] : moments)
            if (atTime(t)) ++hits;
    }
    void onPopped() override { ++popped; }

    std::map<double, int> moments;
    int frames = 0;
    int popped = 0;
};

class GameScreens : public GameTest {
protected:
    // Pops the screen (it is not deleted by the stack) with one frame.
    static void close(Context& screen)
    {
        screen.bFinished = 1;
        runFrames(1);
    }
    static ScreenFader& fader() { return *stack()->pFader; }
};

TEST_F(GameScreens, AtTimeAnswersOnceForEachMomentTheClockPassesAndNeverForZero)
{
    ScriptedScreen screen;
    screen.moments = {{0.0, 0}, {0.04, 0}, {0.1, 0}, {0.2, 0}, {0.21, 0}, {9.0, 0}};
    stack()->push(&screen);
    runFrames(6);
    ASSERT_EQ(screen.frames, 6);
    EXPECT_NEAR(screen.clock, 0.24, 1e-9);
    EXPECT_DOUBLE_EQ(screen.clock, screen.localTime);
    EXPECT_EQ(screen.moments[0.0], 0);
    EXPECT_EQ(screen.moments[0.04], 1);
    EXPECT_EQ(screen.moments[0.1], 1);
    EXPECT_EQ(screen.moments[0.2], 1);
    EXPECT_EQ(screen.moments[0.21], 1);
    EXPECT_EQ(screen.moments[9.0], 0);

    // Covered, the clock stands still; uncovered, the script goes on where it stopped.
    ScriptedScreen cover;
    screen.moments[0.3] = 0;
    stack()->push(&cover);
    runFrames(5);
    EXPECT_NEAR(screen.clock, 0.24, 1e-9);
    EXPECT_EQ(screen.moments[0.3], 0);
    close(cover);
    runFrames(3);
    EXPECT_EQ(screen.moments[0.3], 1);
    EXPECT_EQ(screen.moments[0.2], 1);
    EXPECT_EQ(cover.popped, 1);
    EXPECT_EQ(screen.popped, 0) << "covering is not popping";
    close(screen);
    EXPECT_EQ(screen.popped, 1);
}

TEST_F(GameScreens, EachScreenGetsItsOwnCameraBackWhenACoveringScreenCloses)
{
    ScriptedScreen game;
    stack()->push(&game);
    runFrames(1);
    gameGlobal()->cameraX = 50;
    gameGlobal()->cameraY = 7;

    ScriptedScreen cutScene;
    cutScene.savedCameraX = 640;
    stack()->push(&cutScene);
    runFrames(1);
    EXPECT_EQ(gameGlobal()->cameraX, 640) << "the cover starts at its own saved camera";
    EXPECT_EQ(gameGlobal()->cameraY, 0);
    gameGlobal()->cameraX = 123;

    close(cutScene);
    EXPECT_EQ(gameGlobal()->cameraX, 50);
    EXPECT_EQ(gameGlobal()->cameraY, 7);
    EXPECT_EQ(cutScene.savedCameraX, 123) << "kept as it was when the cover left";
    close(game);
}

TEST_F(GameScreens, AFadingScreenStartsFullyCoveredAndOthersClearFromWhereTheFaderIs)
{
    ScriptedScreen plain;
    EXPECT_FALSE(plain.bShowPointer);
    fader().fadeAmount = 0.6f;
    fader().fadeTarget = 1.0f;
    stack()->push(&plain);
    runFrames(1);
    EXPECT_FLOAT_EQ(fader().fadeTarget, 0.0f);
    EXPECT_NEAR(fader().fadeAmount, 0.58f, 1e-6) << "0.5 per second from where it was";

    ScriptedScreen fading;
    fading.bFadeIn = 1;
    stack()->push(&fading);
    runFrames(1);
    EXPECT_FLOAT_EQ(fader().fadeTarget, 0.0f);
    EXPECT_NEAR(fader().fadeAmount, 0.98f, 1e-6) << "from fully covered";

    close(fading);
    close(plain);
    fader().fadeAmount = 0.0f;
}

}  // namespace
