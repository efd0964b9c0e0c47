// The title sequence at start-up and the two ending screens after a completed game.
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "core/screens/ContextManager.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "core/screens/ScreenFader.h"
#include "frontend/screens/ContextEnterName.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/ContextMainGame.h"
#include "game/screens/EndingScreen.h"
#include "game/screens/EndingTextScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/players/ShipControls.h"
#include "game/screens/VorrickIntro.h"
#include "media/audio/QelAudio.h"
#include "media/audio/SoundStream.h"
#include "platform/input/KeyCodes.h"

namespace {

// Plays the title sequence, the ending text and the ending picture in the harness and checks them
// against their own clocks and frame counts. A title test reaches its screen through titleOnTop(),
// while the ending tests build a screen and push it on the stack themselves. From then on frames
// are run until a condition holds, and the state is read from the screen, the root's camera, its
// child links and the audio object. A screen that has ended is recognised by findScreen()
// returning null. The checks along a timeline must stay in rising time order, because the clock
// cannot be taken back.
class ScriptedScreens : public FlowTest {
protected:
    // Presses the start-up screens above the title away; the title then runs from its start.
    TitleScreen* titleOnTop()
    {
        // The top screen is tested before the tap, so no Escape is sent while the title is on top.
        harness.setScript([](GameHarness& h, i64 frame) {
            if (!h.top<TitleScreen>() && frame % 3 == 0) h.tap(platform::KEY_ESCAPE);
        });
        const bool onTop = harness.runUntil([&] { return harness.top<TitleScreen>() != nullptr; }, 500);
        // Left in place, the script would start tapping Escape again as soon as another screen
        // replaced the title.
        harness.setScript(nullptr);
        return onTop ? harness.top<TitleScreen>() : nullptr;
    }
    i32 childrenOf(const Context* screen, bool (*is)(const BasicLink*)) const
    {
        i32 n = 0;
        for (const BasicLink* child = screen->firstChild; child; child = child->next) n += is(child);
        return n;
    }
    const QelBase* currentMusic() const { return qel->pQelAudio->pCurrentStream; }
    const QelBase* music(const char* key) const { return qel->pResourceManager->find(key, true); }
};

TEST_F(ScriptedScreens, TheTitleSequenceRunsItsTimelineOnceAndGivesWayToTheMainMenu)
{
    TitleScreen* title = titleOnTop();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((std::vector<i32>(title->planetX, title->planetX + TitleScreen::PLANET_COUNT)),
              (std::vector<i32>{-1630, -1498, -1282, -955, -692, -473, -238, -126, -36, 55, 320}));
    EXPECT_EQ(harness.root()->cameraX, 640.0) << "the pan starts in empty space";
    EXPECT_GT(harness.stack()->pFader->fadeAmount, 0.95f) << "fades in from black";

    auto isBird = [](const BasicLink* child) { return dynamic_cast<const VorrickIntro*>(child) != nullptr; };
    // Stops at the first frame at or after t, so an exact clock value is not needed. The limit of
    // 4000 frames is 160 s at 25 frames a second, well beyond the last time asked for.
    auto runTo = [&](double t) { return harness.runUntil([&] { return title->clock >= t; }, 4000); };
    ASSERT_TRUE(runTo(57.0));
    EXPECT_EQ(harness.root()->cameraX, -446.0) << "the pan ends with the earth in the middle";
    // Null at 57.0 s and set at 57.3 s pins the fighter's entry to a window of 0.3 s.
    EXPECT_EQ(title->pFighter, nullptr);
    ASSERT_TRUE(runTo(57.3));
    ASSERT_NE(title->pFighter, nullptr);
    ASSERT_NE(title->pBird, nullptr);
    EXPECT_EQ(childrenOf(title, isBird), 1);
    ASSERT_TRUE(runTo(63.6));
    EXPECT_TRUE(title->pBird->bFleeing) << "the shot passed the bird";
    EXPECT_EQ(title->pBird->speed, -6.0);
    EXPECT_EQ(title->pShot, nullptr);
    ASSERT_TRUE(runTo(64.0));
    // The count is exact, so a flock made again on a later frame would push it past 191.
    EXPECT_EQ(childrenOf(title, isBird), 191) << "the flock came in once";
    ASSERT_TRUE(runTo(66.4));
    EXPECT_EQ(currentMusic(), nullptr) << "the record scratch stops the music";
    EXPECT_EQ(title->pFighter->pSurface, harness.root()->bmp_fighterSideView->getSurf(1)) << "turned to the right";
    ASSERT_TRUE(runTo(69.0));
    EXPECT_EQ(currentMusic(), music("musicMenu"));

    ASSERT_TRUE(harness.runUntil([&] { return harness.top<ContextMainGame>() || harness.top<ContextEnterName>(); }, 1500));
    EXPECT_EQ(harness.findScreen<TitleScreen>(), nullptr) << "ended by itself";
}

TEST_F(ScriptedScreens, FireEndsTheTitleSequenceAtOnce)
{
    ASSERT_NE(titleOnTop(), nullptr);
    harness.runFrames(40);
    // The bindings hold two entries for an action, hence the doubled index; this is the first of
    // fire's pair. Reading it from the settings keeps the test right when the default key changes.
    harness.tap(harness.root()->settings.keyBindings[ShipControls::ACTION_FIRE * 2]);
    harness.runFrames(2);
    EXPECT_EQ(harness.findScreen<TitleScreen>(), nullptr);
}

TEST_F(ScriptedScreens, TitleBirdsAreDrawnLargerTheFasterTheyFly)
{
    GameGlobal* root = harness.root();
    // The values sit on both sides of each limit: below 0 the left-facing chain, from 0 the 40,
    // from 2 the 80 and from 4 the 160.
    const std::pair<double, SurfaceChain*> cases[] = {
        {-3.0, root->bmp_vorrickIntro40Left}, {0.0, root->bmp_vorrickIntro40},   {1.99, root->bmp_vorrickIntro40},
        {2.0, root->bmp_vorrickIntro80},      {3.99, root->bmp_vorrickIntro80},  {4.0, root->bmp_vorrickIntro160},
    };
    for (const auto& [speed, chain] : cases) {
        VorrickIntro bird(0, 0, speed);
        EXPECT_EQ(bird.pChain, chain) << speed;
        bird.frame();
        EXPECT_EQ(bird.x, speed);
    }
}

TEST_F(ScriptedScreens, TheEndingTextScrollsUpAndEndsWhenItsLastLineIsWellPastTheTop)
{
    auto* text = new EndingTextScreen();
    EXPECT_EQ(text->scroll, -545);
    i32 lines = 0;
    for (BasicLink* child = text->firstChild; child; child = child->next) ++lines;
    EXPECT_EQ(lines, EndingTextScreen::LINE_COUNT);
    harness.stack()->push(text);
    // Taken after the push, so the frames counted are those the screen spends on the stack: 1196 *
    // 0.04 s = 47.84 s.
    const i64 start = harness.frameNumber();
    ASSERT_TRUE(harness.runUntil([&] { return harness.findScreen<EndingTextScreen>() == nullptr; }, 2000));
    EXPECT_NEAR(double(harness.frameNumber() - start), 1196.0, 2.0) << "47.84 s at 25 frames a second";
}

TEST_F(ScriptedScreens, TheEndingPicturePansToThePictureAndShowsTheOverlayAfterAMinute)
{
    GameGlobal* root = harness.root();
    root->settings.bInGameMusic = 0;
    // Music left over from start-up would otherwise be found as the current stream and hide what
    // the constructor does.
    qel->pQelAudio->stopMusic();
    auto* silent = new EndingScreen();
    EXPECT_EQ(currentMusic(), nullptr) << "no music of its own with in-game music off";
    delete silent;

    root->settings.bInGameMusic = 1;
    auto* ending = new EndingScreen();
    EXPECT_EQ(currentMusic(), music("musicWin"));
    harness.stack()->push(ending);
    harness.runFrames(2);
    const double panned = root->cameraX;
    EXPECT_GT(panned, -1280.0);
    harness.runFrames(10);
    EXPECT_EQ(root->cameraX, panned + 10.0) << "one unit a frame";
    // A marker no drawing would choose: drawing the overlay writes its position, so an unchanged x
    // means it has not been drawn.
    root->bmp_endingOverlay->renderable.position = {-9999.0f, -9999.0f, -9999.0f};
    // The camera is above -1270 here, so 1300 more units would carry it past 30; reading 0
    // afterwards shows that the pan stops. In all 1312 frames have run, 52.48 s, which is still
    // short of the overlay's time.
    harness.runFrames(1300);
    EXPECT_EQ(root->cameraX, 0.0) << "the pan stops at the picture";
    EXPECT_LT(ending->clock, EndingScreen::OVERLAY_AFTER);
    EXPECT_EQ(root->bmp_endingOverlay->renderable.position.x, -9999.0f) << "no overlay before a minute";
    harness.runUntil([&] { return ending->clock > EndingScreen::OVERLAY_AFTER; }, 500);
    // One more frame lets the overlay be drawn with the clock already past its mark.
    harness.runFrames(1);
    EXPECT_NE(root->bmp_endingOverlay->renderable.position.x, -9999.0f);
    EXPECT_EQ(harness.top<EndingScreen>(), ending) << "it does not close by itself";
    harness.tap(platform::KEY_SPACE);
    harness.runFrames(2);
    EXPECT_EQ(harness.findScreen<EndingScreen>(), nullptr);
}

}  // namespace
