// A screenshot with alpha draws the frame a second time; the game in that frame is the same as
// without it: nothing moves, collides, times out or plays twice. The second drawing is the first
// one again, and its coverage is the TGA's alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pilot.h"
#include "core/engine/Qel.h"
#include "core/objects/BasicLink.h"
#include "core/screens/Context.h"
#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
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
    i64 shotFrame = 0;
    i32 verticesDrawn = 0;  // in the frame of the screenshot
    i32 renderablesDrawn = 0;
    int screenshots = 0;
    std::vector<u8> alphaOfShot;  // pixel by pixel, from the TGA
};

std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) found.push_back(entry.path());
    return found;
}

// The alpha of every pixel of a 32-bit TGA; empty when it is no such file.
std::vector<u8> alphaOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr size_t HEADER = 18;
    const auto byte = [&](size_t i) { return size_t(u8(bytes[i])); };
    if (bytes.size() < HEADER || byte(2) != 2 || byte(16) != 32) return {};
    const size_t pixels = (byte(12) | byte(13) << 8) * (byte(14) | byte(15) << 8);
    if (bytes.size() < HEADER + pixels * 4) return {};
    std::vector<u8> alpha(pixels);
    for (size_t i = 0; i < pixels; ++i) alpha[i] = u8(byte(HEADER + i * 4 + 3));
    return alpha;
}

// The objects the top screen holds: its children and, for the game screen, its layers' members.
int objectsOnTop(const GameHarness& harness)
{
    int count = 0;
    for (BasicLink* child = harness.screens().back()->firstChild; child; child = child->next) ++count;
    if (harness.top<GameContext>())
        for (const std::string& name : GameHarness::layerNames())
            for (BasicLink* member = harness.layer(name)->firstChild; member; member = member->next) ++count;
    return count;
}

void takeAlphaScreenshot(GameHarness& harness)
{
    harness.press(platform::KEY_RIGHT_SHIFT);
    harness.tap(platform::KEY_F9);
}

// From the next frame, which takes the shot and reads the slot tapped with it.
void runOn(GameHarness& harness, bool withScreenshot, Played& run, i32 tappedWithIt = -1)
{
    run.shotFrame = harness.frameNumber();
    if (withScreenshot) takeAlphaScreenshot(harness);
    if (tappedWithIt >= 0) harness.tap(tappedWithIt);
    for (int i = 0; i < 30; ++i) {
        harness.runFrames(1);
        if (i == 0) {
            harness.release(platform::KEY_RIGHT_SHIFT);
            run.verticesDrawn = qel->verticesDrawn;
            run.renderablesDrawn = qel->renderablesDrawn;
        }
        run.hashes.push_back(harness.stateHash());
        run.topChildren.push_back(objectsOnTop(harness));
    }
    run.sounds = harness.soundsStarted();
    const std::vector<std::filesystem::path> shots = filesOf(harness.engine.userFolder(), ".tga");
    run.screenshots = int(shots.size());
    if (shots.size() == 1) run.alphaOfShot = alphaOf(shots[0]);
}

// The first wave in play, flown by a pilot who shoots: the shot comes 100 frames into it, in a
// frame in which the gun fires.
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
    PlayerData* player = game->pPlayers[0];
    if (!harness.runUntil([&] { return player->state == PlayerData::PLAYING && player->pWeapon->canFire(); }, 100))
        return run;
    runOn(harness, withScreenshot, run, harness.root()->settings.keyBindings[ShipControls::ACTION_FIRE * 2]);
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
        u8 alpha;  // of every pixel of the shot
        bool startsASound;  // in the frame of the shot
    };
    if (!HeadlessEngine::hasGameData()) GTEST_SKIP() << "no generated data archive";
    // The field's sky covers the screen; the opening scene's frame at that moment draws nothing.
    for (const Case& c :
         {Case{"a wave in play", playAWave, 255, true}, Case{"the opening scene", watchTheOpening, 0, false}}) {
        SCOPED_TRACE(c.name);
        const Played plain = c.play(false);
        ASSERT_FALSE(plain.hashes.empty()) << "the game did not load or reach the moment";
        const Played shot = c.play(true);
        EXPECT_EQ(plain.screenshots, 0);
        ASSERT_EQ(shot.screenshots, 1);
        ASSERT_FALSE(shot.alphaOfShot.empty());
        EXPECT_EQ(std::count(shot.alphaOfShot.begin(), shot.alphaOfShot.end(), c.alpha), i64(shot.alphaOfShot.size()));
        EXPECT_EQ(shot.verticesDrawn, 2 * plain.verticesDrawn);
        EXPECT_EQ(shot.renderablesDrawn, 2 * plain.renderablesDrawn);
        EXPECT_EQ(shot.hashes, plain.hashes);
        EXPECT_EQ(shot.topChildren, plain.topChildren);
        const auto inTheShot = [&](const GameHarness::SoundStart& s) { return s.frame == plain.shotFrame; };
        EXPECT_EQ(std::any_of(plain.sounds.begin(), plain.sounds.end(), inTheShot), c.startsASound);
        ASSERT_EQ(shot.sounds.size(), plain.sounds.size());
        for (size_t i = 0; i < plain.sounds.size(); ++i) {
            EXPECT_EQ(shot.sounds[i].frame, plain.sounds[i].frame);
            EXPECT_EQ(shot.sounds[i].key, plain.sounds[i].key);
        }
    }
}

}  // namespace
