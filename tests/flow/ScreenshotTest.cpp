// A screenshot with alpha draws the frame a second time; the game in that frame is the same as
// without it: nothing moves, collides, times out or plays twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Pilot.h"
#include "core/objects/BasicLink.h"
#include "core/screens/Context.h"
#include "game/screens/GameContext.h"
#include "game/screens/TitleScreen.h"
#include "platform/input/KeyCodes.h"
#include "support/GameHarness.h"
#include "support/HeadlessEngine.h"

namespace {

struct Played {
    std::vector<u64> hashes;  // the frame of the screenshot, then some after it
    std::vector<int> topChildren;  // and the objects the top screen holds then
    std::vector<GameHarness::SoundStart> sounds;
    int screenshots = 0;
};

int countFiles(const std::filesystem::path& folder, const std::string& extension)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) ++count;
    return count;
}

void takeAlphaScreenshot(GameHarness& harness)
{
    harness.press(platform::KEY_RIGHT_SHIFT);
    harness.tap(platform::KEY_F9);
}

void runOn(GameHarness& harness, bool withScreenshot, Played& run)
{
    if (withScreenshot) takeAlphaScreenshot(harness);
    for (int i = 0; i < 30; ++i) {
        harness.runFrames(1);
        if (i == 0) harness.release(platform::KEY_RIGHT_SHIFT);
        run.hashes.push_back(harness.stateHash());
        int children = 0;
        for (BasicLink* child = harness.screens().back()->firstChild; child; child = child->next) ++children;
        run.topChildren.push_back(children);
    }
    run.sounds = harness.soundsStarted();
    run.screenshots = countFiles(harness.engine.userFolder(), ".tga");
}

// The first wave in play, flown by a pilot who shoots: the shot comes 100 frames into it.
Played playAWave(bool withScreenshot)
{
    Played run;
    GameHarness harness;
    if (!harness.start()) return run;
    GameContext* game = harness.startGameScreen(1);
    game->wave = 0;
    game->gotoState(GameContext::NEW_WAVE, 0.0, true);
    Pilot pilot(1, true);
    pilot.takeOver(harness);
    const auto inPlay = [&] { return harness.top<GameContext>() == game && game->state == GameContext::WAVE_ON; };
    if (!harness.runUntil(inPlay, 3000)) return run;
    harness.runFrames(100);
    runOn(harness, withScreenshot, run);
    return run;
}

// The opening scene, whose timed moments fire in one frame of the scene's clock: the shot comes in
// the frame that adds its planets (11.7 s in).
Played watchTheOpening(bool withScreenshot)
{
    Played run;
    GameHarness harness;
    if (!harness.start()) return run;
    TitleScreen* title = harness.findScreen<TitleScreen>();
    const auto planetsNext = [&] { return title->clock + title->delta >= 11.7; };
    if (!title || !harness.runUntil(planetsNext, 2000)) return run;
    runOn(harness, withScreenshot, run);
    return run;
}

TEST(AlphaScreenshot, LeavesTheGameAsItWouldBeWithoutIt)
{
    struct Case {
        const char* name;
        Played (*play)(bool);
    };
    if (!HeadlessEngine::hasGameData()) GTEST_SKIP() << "no generated data archive";
    for (const Case& c : {Case{"a wave in play", playAWave}, Case{"the opening scene", watchTheOpening}}) {
        SCOPED_TRACE(c.name);
        const Played plain = c.play(false);
        ASSERT_FALSE(plain.hashes.empty()) << "the game did not load or reach the moment";
        const Played shot = c.play(true);
        EXPECT_EQ(plain.screenshots, 0);
        EXPECT_EQ(shot.screenshots, 1);
        EXPECT_EQ(shot.hashes, plain.hashes);
        EXPECT_EQ(shot.topChildren, plain.topChildren);
        ASSERT_EQ(shot.sounds.size(), plain.sounds.size());
        for (size_t i = 0; i < plain.sounds.size(); ++i) {
            EXPECT_EQ(shot.sounds[i].frame, plain.sounds[i].frame);
            EXPECT_EQ(shot.sounds[i].key, plain.sounds[i].key);
        }
    }
}

}  // namespace
