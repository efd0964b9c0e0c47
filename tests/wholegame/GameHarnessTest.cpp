// The whole-game harness: scripted input reaching the engine's input slots and mouse state frame by
// frame, the screen stack and the in-game layers inspected by class, sounds noted as they start,
// a busy in-game screen of effects run for a thousand frames twice with the same hashes, and a load
// that does not finish told apart from missing data.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/EngineFlame.h"
#include "game/effects/Explosion.h"
#include "game/effects/Feather.h"
#include "game/effects/FloatingText.h"
#include "game/effects/Smoke.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/ContextMainGame.h"
#include "game/screens/GameContext.h"
#include "game/screens/TitleScreen.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyCodes.h"
#include "platform/system/Random.h"
#include "support/GameHarness.h"

namespace {

double randomBelow(i32 n)
{
    return double(platform::random() % n);
}

// A thousand frames of a lively field, all from the seeded generator: full and partial explosions,
// puffs of smoke, feathers, two engine flames (one with a smoke trail), floating texts, a shaking
// sky, a sound now and then, and keys and mouse movement as a player would give them.
void busyField(GameHarness& h, i64 frame)
{
    GameContext* game = h.game();
    GameGlobal* root = h.root();
    if (frame == 0) {
        for (int i = 0; i < 2; ++i) {
            auto* flame = new EngineFlame();
            flame->bTrail = i == 1;
            game->pEffects->appendChild(flame);
        }
    }
    int flameIndex = 0;
    for (EngineFlame* flame : h.objectsIn<EngineFlame>("effects")) {
        flame->x = 100.0 + 400.0 * flameIndex++ + double(frame % 80);
        flame->y = 400.0;
        flame->power = i32(frame / 7 % (EngineFlame::FULL_POWER + 1));
    }
    if (frame % 10 == 0)
        game->pExplosions->appendChild(new Explosion(randomBelow(640), randomBelow(480), 20 + i32(randomBelow(80)),
                                                     1.0 + randomBelow(40) / 10.0, 0.0, angles::TWO_PI));
    if (frame % 25 == 5)
        game->pExplosions->appendChild(
            new Explosion(randomBelow(640), randomBelow(480), 30, 3.0, randomBelow(7), angles::HALF_PI));
    if (frame % 15 == 3)
        game->pExplosions->appendChild(new Smoke(randomBelow(640), randomBelow(480), 10, 2.0, angles::HALF_PI, angles::PI));
    if (frame % 20 == 7) game->pExplosions->appendChild(new Feather(randomBelow(640), randomBelow(240)));
    if (frame % 100 == 50) game->pEffects->appendChild(new FloatingText(320, 240, 1, root->fontMedium, 0.2, 1.0));
    if (frame % 200 == 120) game->pSky->shakeX = 12;
    if (frame % 60 == 30) root->wav_explosion->play();
    if (frame % 37 == 0) h.tap(platform::KEY_LEFT_CONTROL);
    h.moveMouse(i32(frame % 7) - 3, i32(frame % 5) - 2);
}

// The hash after every hundred frames of the busy field.
std::vector<u64> busyFieldHashes(bool drawing)
{
    GameHarness harness;
    if (!harness.start()) return {};
    harness.setDrawing(drawing);
    harness.startGameScreen();
    harness.setScript(busyField);
    std::vector<u64> hashes;
    for (int hundred = 0; hundred < 10; ++hundred) {
        harness.runFrames(100);
        EXPECT_NE(harness.top<GameContext>(), nullptr) << "the game stays on top";
        hashes.push_back(harness.stateHash());
    }
    // Every effect came and went: bursts and feathers leave, flames and spent texts stay.
    EXPECT_FALSE(harness.objectsIn<Explosion>("explosions").empty());
    EXPECT_FALSE(harness.objectsIn<Smoke>("effects").empty()) << "the trail leaves smoke";
    EXPECT_EQ(harness.objectsIn<EngineFlame>("effects").size(), 2u);
    EXPECT_EQ(harness.objectsIn<FloatingText>("effects").size(), 10u);
    EXPECT_LT(harness.layer("explosions")->firstChild ? harness.objectsIn<Explosion>("explosions").size() : 0u, 20u)
        << "spent bursts leave the layer";
    // No engine object outlives the run.
    harness.engine.shutdown();
    EXPECT_EQ(harness.engine.log().find("Objects still allocated"), std::string::npos);
    return hashes;
}

}  // namespace

// A loader that hangs must not pass for missing data: the test that waits on it fails.
TEST(GameHarness, ALoadThatDoesNotFinishThrowsInsteadOfReportingNoData)
{
    if (!HeadlessEngine::hasGameData()) GTEST_SKIP() << "no generated data archive";
    HeadlessEngine engine(GameHarness::STATIC_CONFIGURATION);
    EXPECT_THROW(engine.loadGame(1), HeadlessEngine::LoadingFailed) << "one frame does not load the game";
}

TEST(GameHarness, ScriptedInputReachesTheSlotsAndTheMouseStateFrameByFrame)
{
    GameHarness harness;
    if (!harness.start()) GTEST_SKIP() << "no generated data archive";
    QelInput& input = *qel->pQelInput;
    harness.setScript([](GameHarness& h, i64 frame) {
        if (frame == 0) h.press(platform::KEY_SPACE);
        if (frame == 2) h.release(platform::KEY_SPACE);
        if (frame == 3) h.tap(platform::KEY_A);
        if (frame == 4) h.press(SLOT_MOUSE_BUTTON0);
        if (frame == 1) h.moveMouse(5, -3);
    });

    harness.runFrames(1);
    EXPECT_TRUE(input.isKeyPressed(platform::KEY_SPACE)) << "went down in this frame";
    harness.runFrames(1);
    EXPECT_FALSE(input.isKeyPressed(platform::KEY_SPACE)) << "held, not new";
    EXPECT_EQ(input.keyState[platform::KEY_SPACE], 0x80);
    EXPECT_EQ(input.mouseState.x, 5);
    EXPECT_EQ(input.mouseState.y, -3);
    EXPECT_FLOAT_EQ(input.mouseMotion.x, 5.0f);
    EXPECT_FLOAT_EQ(input.mouseMotion.y, 3.0f) << "up on the virtual screen";
    harness.runFrames(1);
    EXPECT_EQ(input.keyState[platform::KEY_SPACE], 0);
    EXPECT_EQ(input.previousKeyState[platform::KEY_SPACE], 0x80);
    EXPECT_EQ(input.previousMouseState.x, 5);
    EXPECT_EQ(input.mouseState.x, 0) << "motion is read once";
    harness.runFrames(1);
    EXPECT_TRUE(input.isKeyPressed(platform::KEY_A)) << "a tap is down for one frame";
    harness.runFrames(1);
    EXPECT_EQ(input.keyState[platform::KEY_A], 0);
    EXPECT_EQ(input.mouseState.buttons[0], 0x80);
    EXPECT_EQ(input.previousMouseState.buttons[0], 0);
}

TEST(GameHarness, InspectsTheScreenStackTheLayersAndTheSoundsStarted)
{
    GameHarness harness;
    if (!harness.start()) GTEST_SKIP() << "no generated data archive";
    EXPECT_NE(harness.findScreen<ContextMainGame>(), nullptr);
    EXPECT_NE(harness.findScreen<TitleScreen>(), nullptr);
    EXPECT_EQ(harness.game(), nullptr);
    EXPECT_EQ(harness.layer("enemies"), nullptr) << "no layers outside a game";

    GameContext* game = harness.startGameScreen();
    ASSERT_EQ(harness.top<GameContext>(), game);
    EXPECT_EQ(harness.screenClasses().back(), "GameContext");
    EXPECT_EQ(harness.game(), game);
    EXPECT_EQ(harness.player(0)->state, PlayerData::JOINING);
    EXPECT_EQ(harness.player(1)->state, PlayerData::NOT_JOINED);
    for (const std::string& name : GameHarness::layerNames()) EXPECT_NE(harness.layer(name), nullptr) << name;

    game->pExplosions->appendChild(new Explosion(100, 100, 10, 2.0, 0.0, angles::TWO_PI));
    game->pExplosions->appendChild(new Smoke(100, 100, 10, 2.0, 0.0, angles::TWO_PI));
    game->pExplosions->appendChild(new Explosion(200, 100, 10, 2.0, 0.0, angles::TWO_PI));
    EXPECT_EQ(harness.layerCensus("explosions"), (std::vector<std::string>{"Explosion:2", "Smoke:1"}));
    EXPECT_EQ(harness.objectsIn<Smoke>("explosions").size(), 1u);

    const u64 before = harness.stateHash();
    const size_t soundsBefore = harness.soundsStarted().size();  // the players' weapon selection
    harness.root()->wav_explosion->play();
    harness.root()->wav_click->play();
    harness.runFrames(1);
    EXPECT_NE(harness.stateHash(), before) << "the particles moved";
    std::vector<std::string> sounds = harness.soundsOfLastFrame();
    std::sort(sounds.begin(), sounds.end());
    EXPECT_EQ(sounds, (std::vector<std::string>{"wav_click", "wav_explosion"}));
    harness.runFrames(1);
    EXPECT_TRUE(harness.soundsOfLastFrame().empty());
    EXPECT_EQ(harness.soundsStarted().size(), soundsBefore + 2);
}

TEST(GameHarness, ABusyFieldReplaysToTheSameHashesWithOrWithoutDrawing)
{
    const std::vector<u64> drawn = busyFieldHashes(true);
    if (drawn.empty()) GTEST_SKIP() << "no generated data archive";
    const std::vector<u64> undrawn = busyFieldHashes(false);
    EXPECT_EQ(drawn, undrawn);
    // The state moves on: no two hundreds of frames end alike.
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]);
}
