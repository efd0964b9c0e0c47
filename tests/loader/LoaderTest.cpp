// The loader on the generated archive: its step counts, the language step's wait, the resources it
// registers and the end of loading through the root object's second stage.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app/ProgressBar.h"
#include "core/app/ResourceManager.h"
#include "frontend/screens/ContextLanguageSelect.h"
#include "language/Language.h"
#include "loader/LoaderFixture.h"
#include "media/graphics/ContextAutoConfigure.h"
#include "media/audio/QelAudio.h"
#include "media/audio/SoundStream.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Texture.h"

namespace {

// The totals include the last step. They are written out here, so adding or removing a load step
// means changing them, and with them the 132 at which the language choice waits.
constexpr int MULTI_LANGUAGE_STEPS = 133;
constexpr int SINGLE_LANGUAGE_STEPS = 136;

// Gives null for a key that is not registered, which the check for the missing font skin relies
// on.
QelBase* findResource(const char* key)
{
    return qel->pResourceManager->find(key, false);
}

class MultiLanguageLoad : public LoaderFixture {};

class SingleLanguageLoad : public LoaderFixture {
protected:
    // The static configuration has to go in through the constructor, because the fixture builds
    // its engine there, before a test body runs.
    SingleLanguageLoad() : LoaderFixture(SINGLE_LANGUAGE_CONFIGURATION) {}
};

TEST_F(MultiLanguageLoad, WaitsForTheLanguageChoiceAndThenFinishesLoading)
{
    startGame();
    // The skip inside startGame() only leaves that helper, so each test has to return by itself
    // before it touches a loader that was never made.
    if (IsSkipped()) return;
    ASSERT_NE(loader(), nullptr);
    EXPECT_EQ(loader()->totalSteps, MULTI_LANGUAGE_STEPS);
    EXPECT_EQ(loader()->stepCounter, 1) << "the first frame runs the empty first step";

    runUntilStep(132);
    // runUntilStep() also returns when its frame budget is spent, so the step reached is checked
    // before anything is built on it.
    ASSERT_EQ(loader()->stepCounter, 132);
    // -1 stands for no language chosen yet.
    EXPECT_EQ(qel->defaultLanguage, -1);
    ASSERT_NE(dynamic_cast<ContextLanguageSelect*>(top()), nullptr);
    engine.runFrames(5);
    EXPECT_EQ(loader()->stepCounter, 132) << "no step runs while the choice lies above the loader";
    EXPECT_NEAR(loader()->pProgressBar->progress, 132.0f / 133.0f, 1e-6f);

    // The pointer starts at the centre of the screen, on the third flag.
    click();
    EXPECT_EQ(qel->defaultLanguage, 2);
    // The frame of the click has already stored the choice. By the end of these two the selection
    // screen has given way, step 133 has run and the auto-configuration lies on top.
    engine.runFrames(2);
    // loader() searches the screen list afresh at each call, so this also shows that the finished
    // loader is still on the list.
    ASSERT_NE(loader(), nullptr);
    EXPECT_EQ(loader()->stepCounter, MULTI_LANGUAGE_STEPS);
    EXPECT_FLOAT_EQ(loader()->pProgressBar->progress, 1.0f);
    EXPECT_TRUE(loader()->bFinished);
    EXPECT_EQ(qel->pLanguage->currentLanguage, 2);
    EXPECT_NE(dynamic_cast<ContextAutoConfigure*>(top()), nullptr);

    // The mode line carries -1 because it was logged before the choice was made. The last line is
    // matched only up to its time, which varies.
    const std::string log = engine.log();
    for (const char* line : {"Loader::Loader(): Loading resources...", "Loader::loadStuff(): Multilanguage mode (-1).",
                             "Global::initPostLoader(): Global initialization complete at t="})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(MultiLanguageLoad, ALanguageChosenAtAnEarlierStartNeedsNoChoice)
{
    startGame("[Qel]\r\ndefaultLanguage=1\r\n");
    if (IsSkipped()) return;
    // Nothing clicks here. A selection screen would hold the counter at 132 until the budget ran
    // out, so reaching 133 proves that none was waiting.
    runUntilStep(MULTI_LANGUAGE_STEPS);
    ASSERT_NE(loader(), nullptr);
    EXPECT_EQ(loader()->stepCounter, MULTI_LANGUAGE_STEPS);
    EXPECT_EQ(qel->pLanguage->currentLanguage, 1);
    EXPECT_NE(engine.log().find("Loader::loadStuff(): Multilanguage mode (1)."), std::string::npos);
}

TEST_F(SingleLanguageLoad, RunsThreeMoreStepsAndTakesTheSingleLanguage)
{
    startGame();
    if (IsSkipped()) return;
    ASSERT_NE(loader(), nullptr);
    EXPECT_EQ(loader()->totalSteps, SINGLE_LANGUAGE_STEPS);
    runUntilStep(SINGLE_LANGUAGE_STEPS);
    ASSERT_NE(loader(), nullptr);
    EXPECT_EQ(loader()->stepCounter, SINGLE_LANGUAGE_STEPS);
    // The static configuration's singleLanguage=3 becomes both the default and the current
    // language without a choice.
    EXPECT_EQ(qel->defaultLanguage, 3);
    EXPECT_EQ(qel->pLanguage->currentLanguage, 3);
    EXPECT_NE(engine.log().find("Loader::loadStuff(): Single language mode (3)."), std::string::npos);
}

TEST_F(SingleLanguageLoad, RegistersEveryAssetUnderItsKey)
{
    startGame();
    if (IsSkipped()) return;
    runUntilStep(SINGLE_LANGUAGE_STEPS);

    // A texture with its skins, and font textures without theirs.
    auto* starfield = dynamic_cast<Texture*>(findResource("starfield"));
    ASSERT_NE(starfield, nullptr);
    // A texture is registered under its plain key and each skin under that key, a colon and the
    // skin's index.
    EXPECT_EQ(findResource("starfield:0"), starfield->skins[0]);
    EXPECT_NE(findResource("fontSmallTex"), nullptr);
    EXPECT_EQ(findResource("fontSmallTex:0"), nullptr);
    // One file behind two keys is loaded twice.
    EXPECT_NE(findResource("bmp_sky"), nullptr);
    // Loading does not share by file: the two keys lead to two separate objects.
    EXPECT_NE(findResource("bmp_sky"), findResource("starfield"));
    EXPECT_EQ(qel->pResourceManager->findName(starfield->skins[0]), "starfield:0");

    // The origins the loader moves: the pattern's to its top-left, the starfield's to its bottom-left.
    const Skin* pattern = static_cast<Skin*>(findResource("autoConfigure:0"));
    // Origins are measured from the centre with y pointing up, so a 256 by 128 skin has its
    // top-left at (-128, 64) and its bottom-left at (-128, -64).
    EXPECT_FLOAT_EQ(pattern->origin.x, -pattern->width / 2);
    EXPECT_FLOAT_EQ(pattern->origin.y, pattern->height / 2);
    EXPECT_FLOAT_EQ(starfield->skins[0]->origin.x, -starfield->skins[0]->width / 2);
    EXPECT_FLOAT_EQ(starfield->skins[0]->origin.y, -starfield->skins[0]->height / 2);

    for (const char* key : {"musicMenu", "musicWin", "musicCutscene", "mouseClick", "pop", "wav_win", "channelLogo:0",
                            "bmp_endingEarthPan:0", "gui-game-progressBar:1", "mousePointer"})
        EXPECT_NE(findResource(key), nullptr) << key;
    EXPECT_EQ(static_cast<QelBase*>(qel->pQelAudio->pCurrentStream), findResource("musicMenu"));
}

TEST_F(SingleLanguageLoad, TheConfigurationsDisplayModeWinsOverTheStoredOne)
{
    startGame();
    if (IsSkipped()) return;
    // Set after the start, which read bFullScreen=No, and before the remaining steps, so that the
    // end of loading has a differing value to override.
    global->settings.bFullScreen = 1;
    runUntilStep(SINGLE_LANGUAGE_STEPS);
    EXPECT_EQ(global->settings.bFullScreen, 0);
    // A limit of 25 frames, for example, gives 0.04 seconds.
    EXPECT_DOUBLE_EQ(qel->timer.frameDuration, 1.0 / global->settings.frameRateLimit);
}

TEST_F(SingleLanguageLoad, AutoConfigurationFindsTheHalfPixelAlignment)
{
    startGame();
    if (IsSkipped()) return;
    runUntilStep(SINGLE_LANGUAGE_STEPS);
    QelGraphics* graphics = qel->pQelGraphics;
    ASSERT_NE(dynamic_cast<ContextAutoConfigure*>(top()), nullptr);
    // The bound of ten frames makes a screen that never closes fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 10 && dynamic_cast<ContextAutoConfigure*>(top()); ++i) engine.runFrames(1);
    engine.runFrames(1);
    EXPECT_EQ(dynamic_cast<ContextAutoConfigure*>(top()), nullptr);
    EXPECT_FLOAT_EQ(graphics->texelAlignment.x, 0.5f);
    EXPECT_FLOAT_EQ(graphics->texelAlignment.y, -0.5f);
    EXPECT_FALSE(graphics->bBrokenAlphaOp);
    EXPECT_TRUE(graphics->bTFACTORSupport);

    const std::string log = engine.log();
    // The stored alignment is not zero, so the first test frame only zeroes it.
    EXPECT_NE(log.find("Zeroing texel alignment."), std::string::npos);
    EXPECT_NE(log.find("found at texel adjustment (0.500000,-0.500000)."), std::string::npos) << log;
    // Searches the log of the whole run, so a warning from any load step fails this test too.
    EXPECT_EQ(log.find("WARNING"), std::string::npos);
}

TEST_F(SingleLanguageLoad, AutoConfigurationSwitchedOffClosesAtOnceAndZeroesTheAlignment)
{
    startGame("[ContextAutoConfigure]\r\nbAutoConfigure=No\r\n");
    if (IsSkipped()) return;
    runUntilStep(SINGLE_LANGUAGE_STEPS);
    ASSERT_NE(dynamic_cast<ContextAutoConfigure*>(top()), nullptr);
    // Two frames are enough because no pattern is measured. The result line is still logged, with
    // zeros, and the stored alignment is replaced by zero.
    engine.runFrames(2);
    EXPECT_EQ(dynamic_cast<ContextAutoConfigure*>(top()), nullptr);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.x, 0.0f);
    EXPECT_FLOAT_EQ(qel->pQelGraphics->texelAlignment.y, 0.0f);
    EXPECT_NE(engine.log().find("Best intensity is 0.000000, found at texel adjustment (0.000000,0.000000)."),
              std::string::npos);
}

TEST_F(SingleLanguageLoad, ProgressBarClampsWhatItDrawsAndKeepsWhatItWasGiven)
{
    startGame();
    if (IsSkipped()) return;
    // The bar exists as soon as the loader does, so no further steps need to run.
    ProgressBar* bar = loader()->pProgressBar;
    const Quad* full = static_cast<const Quad*>(bar->pTexture->skins[1]);
    // The drawn quad is separate from the full one, whose width has to stay put as the measure.
    const Quad* drawn = static_cast<const Quad*>(bar->bar.pSkin);
    const struct {
        float given, shown;
    } cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        bar->setProgress(c.given);
        EXPECT_EQ(bar->progress, c.given);
        EXPECT_NEAR(drawn->width, full->width * c.shown, 1e-3f) << c.given;
        // The bar grows from the left edge of the full bar.
        EXPECT_FLOAT_EQ(drawn->origin.x, -drawn->width / 2);
    }
    // With a full width of 200 and a progress of 0.25, the drawn quad is 50 wide with its origin
    // at -25, its own left edge, and that edge is placed at -100 whatever the progress.
    EXPECT_FLOAT_EQ(bar->bar.position.x, -full->width / 2);
}

}  // namespace
