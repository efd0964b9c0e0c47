// The game's course between waves: the closing of a star system, the end of a completed game that
// a lost ship cannot turn into a game over, the game's sounds held under other screens, the pause
// keys, a fresh game from the main menu each time, and a star system replayed to the same states.
#include <gtest/gtest.h>

#include <vector>

#include "FlowFixture.h"
#include "Pilot.h"
#include "core/screens/ContextManager.h"
#include "frontend/screens/PauseDialog.h"
#include "frontend/widgets/MenuItemButton.h"
#include "game/players/Hud.h"
#include "game/resources/ResourceHandle.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/ContextMainGame.h"
#include "game/screens/EndingScreen.h"
#include "game/screens/EndingTextScreen.h"
#include "game/waves/TextMessage.h"
#include "media/audio/QelAudio.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundChannel.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/input/KeyCodes.h"
#include "support/HeadlessEngine.h"

namespace {

// Drives a headless game into chosen situations by setting its wave, lives or dialog answers
// directly, then runs frames until the screens, messages or sounds settle. The fixture's harness
// owns the engine, and a frame is a twenty-fifth of a second of game time. Many checks come
// straight after a call such as gotoState or shipDestroyed, before a frame runs, so they see what
// the call itself did and exact times still hold. The replay at the end builds its own harness for
// each run instead, and compares state hashes taken once per wave.
class GameFlow : public FlowTest {
protected:
    // A running game on wave 110 with one ship up and its mother egg gone: the last wave ends.
    GameContext* lastWaveCleared()
    {
        GameContext* game = harness.startGameScreen(1);
        harness.runFrames(60);
        // The position must be set before the state changes, since the outcome depends on it: wave
        // 110 gives stage 109 % 10 = 9, the tenth and last of its system, and system 109 / 10 =
        // 10.
        putOnWave(*game, 110);
        game->gotoState(GameContext::WAVE_CLEARED);
        return game;
    }
};

TEST_F(GameFlow, ClearingTheLastSystemWaitsTenSecondsThenShowsTheEndingAboveTheClosingScreens)
{
    GameContext* game = lastWaveCleared();
    // No frame has run since gotoState, so the cleared wave became a cleared system within that
    // call, and the message and state times below can be compared exactly.
    EXPECT_EQ(game->state, GameContext::SYSTEM_CLEARED);
    EXPECT_EQ(game->pMessages[1]->text, "oh yeah!");
    EXPECT_EQ(game->pMessages[1]->timeLeft, 4.0);
    EXPECT_EQ(game->pMessages[2]->text, "die, egg!");
    EXPECT_EQ(game->pMessages[2]->timeLeft, 3.0);
    EXPECT_EQ(game->pSky->targetSpeedY, GameContext::WARP_SPEED);
    EXPECT_TRUE(game->pHuds[0]->bRetracted);
    EXPECT_TRUE(game->bCompleted);
    EXPECT_EQ(game->stateLeft, 10.0);

    // Ten seconds are 250 frames, so the limit of 300 leaves 50 to spare.
    ASSERT_TRUE(harness.runUntil([&] { return game->state == GameContext::END_OF_GAME; }, 300));
    EXPECT_NEAR(game->timeInState, 0.0, 1e-9);
    const std::vector<std::string> stack = harness.screenClasses();
    // Guards the iterator arithmetic below, which would step before the start of a shorter stack.
    // Only the top five screens are compared, bottom to top, so whatever lies under the game does
    // not matter.
    ASSERT_GE(stack.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(stack.end() - 5, stack.end()),
              (std::vector<std::string>{"GameContext", "ContextHighscores", "Cutscene", "EndingScreen", "EndingTextScreen"}));
    EXPECT_TRUE(game->bFinished);
    EXPECT_EQ(harness.root()->profileManager.newestHighscore, -1);
}

TEST_F(GameFlow, ALastShipLostAfterTheLastSystemIsClearedBringsNoGameOver)
{
    GameContext* game = lastWaveCleared();
    harness.runFrames(50);  // two seconds of the ten
    PlayerData* player = game->pPlayers[0];
    // With one life left the next loss is the last one, which takes the player out rather than
    // bringing a new ship.
    player->lives = 1;
    player->shipDestroyed();
    EXPECT_EQ(player->state, PlayerData::OUT);
    EXPECT_EQ(game->state, GameContext::SYSTEM_CLEARED);
    EXPECT_NE(game->pMessages[1]->text, "game over!");
    EXPECT_EQ(game->stateGoto, GameContext::END_OF_GAME);
    // Fifty frames of 0.04 s have gone from the ten seconds. The tolerance absorbs the rounding of
    // fifty small subtractions.
    EXPECT_NEAR(game->stateLeft, 8.0, 1e-9) << "the end keeps its time";

    ASSERT_TRUE(harness.runUntil([&] { return game->state == GameContext::END_OF_GAME; }, 300));
    EXPECT_NE(harness.findScreen<EndingTextScreen>(), nullptr);
    EXPECT_NE(harness.findScreen<EndingScreen>(), nullptr);
}

TEST_F(GameFlow, AShipLostInAnAnnouncementEndsTheGameAtOnce)
{
    GameContext* game = harness.startGameScreen(1);
    harness.runFrames(60);
    // Wave 13 is stage 2 of system 1, well short of the last system, so here a lost ship has to
    // end the game.
    putOnWave(*game, 13);
    game->gotoState(GameContext::ANNOUNCE);
    PlayerData* player = game->pPlayers[0];
    player->lives = 1;
    player->shipDestroyed();
    EXPECT_EQ(game->state, GameContext::GAME_OVER);
    EXPECT_EQ(game->pMessages[1]->text, "game over!");
    EXPECT_EQ(game->pMessages[1]->blinkPeriod, 1);
    EXPECT_EQ(harness.soundsOfLastFrame().size(), 0u);
    ASSERT_TRUE(harness.runUntil([&] { return game->state == GameContext::END_OF_GAME; }, 200));
    EXPECT_EQ(harness.findScreen<EndingScreen>(), nullptr) << "no ending after a lost game";
}

TEST_F(GameFlow, TheGamesSoundsStopUnderThePauseDialogAndGoOnWhenItCloses)
{
    GameContext* game = harness.startGameScreen(1);
    harness.runFrames(5);
    platform::AudioLibrary* audio = QelAudio::library();
    ASSERT_NE(audio, nullptr);
    SoundChannel hum(static_cast<Sound*>(harness.root()->wav_jetsonsEngine->pResource));
    hum.play();
    // The low 16 bits of the channel number index the mixer's channels. The return type is spelled
    // out because a plain lambda would return a copy; the reference shows the mixer's present
    // state at each call.
    auto channelOf = [&]() -> const platform::MixerChannel& {
        return audio->getMixer()->channel(hum.channel & 0xFFFF);
    };
    ASSERT_TRUE(channelOf().isPlaying());
    EXPECT_FALSE(channelOf().isHeld());

    const size_t screensBefore = harness.screens().size();
    // Both keys are tapped before any frame runs, so the game meets them together and has the
    // chance to open two dialogs.
    harness.tap(platform::KEY_PAUSE);
    harness.tap(platform::KEY_ESCAPE);
    harness.runFrames(2);
    ASSERT_NE(harness.top<PauseDialog>(), nullptr);
    EXPECT_EQ(harness.screens().size(), screensBefore + 1) << "nothing but the dialog was pushed";
    i32 dialogs = 0;
    for (Context* screen : harness.screens()) dialogs += dynamic_cast<PauseDialog*>(screen) != nullptr;
    EXPECT_EQ(dialogs, 1) << "Pause and Escape together open one dialog";
    EXPECT_TRUE(channelOf().isHeld());
    // Read once the dialog is up, so that frames played before the pause do not count; the 20
    // frames that follow would otherwise add 0.8 s.
    const double clockPaused = game->clock;
    harness.runFrames(20);
    EXPECT_EQ(game->clock, clockPaused) << "the game's clock stands still";

    // Closes the dialog directly, without going through its buttons.
    harness.top<PauseDialog>()->bFinished = 1;
    harness.runFrames(2);
    EXPECT_EQ(harness.top<GameContext>(), game);
    EXPECT_FALSE(channelOf().isHeld());
    EXPECT_TRUE(channelOf().isPlaying());
    hum.stop();
}

TEST_F(GameFlow, AGameQuitFromThePauseDialogTakesItsSoundsWithIt)
{
    harness.startGameScreen(1);
    harness.runFrames(5);
    platform::AudioLibrary* audio = QelAudio::library();
    ASSERT_NE(audio, nullptr);
    // A looping sound, so that it cannot end on its own while the game is paused.
    SoundChannel hum(static_cast<Sound*>(harness.root()->wav_jetsonsEngine->pResource));
    hum.play();
    ASSERT_EQ(audio->channelIsActive(hum.channel), platform::AUDIO_ACTIVE_PLAYING);

    harness.tap(platform::KEY_PAUSE);
    harness.runFrames(2);
    PauseDialog* pause = harness.top<PauseDialog>();
    ASSERT_NE(pause, nullptr);
    pause->pQuitGame->dialogResult = 0;  // "quit game", answered yes
    harness.runFrames(3);
    EXPECT_EQ(harness.findScreen<GameContext>(), nullptr) << "the game and its dialog are gone";

    GameContext* next = harness.startGameScreen(1);
    ASSERT_EQ(harness.top<GameContext>(), next);
    harness.runFrames(2);
    // The old channel number is asked about after the new game has run, because a sound merely
    // held during the pause could have resumed with it.
    EXPECT_EQ(audio->channelIsActive(hum.channel), platform::AUDIO_ACTIVE_STOPPED)
        << "the old game's sound does not go on in the new one";
    platform::Mixer& mixer = *audio->getMixer();
    // Goes over the whole mixer, since a hold left behind on another channel would not show in the
    // check above.
    for (u32 i = 0; i < mixer.getChannelCount(); ++i) EXPECT_FALSE(mixer.channel(i).isHeld()) << "channel " << i;
}

TEST_F(GameFlow, EachStartFromTheMainMenuIsAFreshGame)
{
    Pilot pilot(1, true);
    pilot.takeOver(harness);
    // Escape skips the screens before the menu on every third frame. The name entry is left to the
    // pilot, which types a letter and confirms it; an Escape there would interfere.
    harness.setScript([&pilot](GameHarness& h, i64 frame) {
        if (!h.top<ContextMainGame>() && !h.top<ContextEnterName>() && frame % 3 == 0) h.tap(platform::KEY_ESCAPE);
        else pilot.fly(h, frame);
    });
    ASSERT_TRUE(harness.runUntil([&] { return harness.top<ContextMainGame>() != nullptr; }, 500));
    // The script holds the pilot by reference and would go on pressing keys, so it is removed
    // before the game is started by hand.
    harness.setScript(nullptr);
    ContextMainGame* menu = harness.top<ContextMainGame>();

    menu->startGame();
    GameContext* first = harness.game();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(harness.findScreen<GameContext>(), first);
    EXPECT_EQ(first->wave, 1);
    // Nobody joins: the scenes are left with Escape and the finished game goes.
    harness.setScript([](GameHarness& h, i64 frame) {
        if (frame % 3 == 0) h.tap(platform::KEY_ESCAPE);
    });
    // Waits for the same menu object to come back to the top, not for a newly made one.
    ASSERT_TRUE(harness.runUntil([&] { return harness.top<ContextMainGame>() == menu; }, 3000));
    harness.setScript(nullptr);
    EXPECT_EQ(harness.game(), nullptr);

    menu->startGame();
    ASSERT_NE(harness.game(), nullptr);
    // Freshness is judged by the wave and score, not by comparing with the first game's pointer:
    // that object is gone, and a new one may get the same address.
    EXPECT_EQ(harness.game()->wave, 1);
    EXPECT_EQ(harness.game()->pPlayers[0]->score, 0);
}

// The hash of the game as each wave of the first star system is announced.
std::vector<u64> firstSystemHashes()
{
    GameHarness harness;
    if (!harness.start()) return {};
    std::vector<u64> hashes;
    harness.setDrawing(false);
    GameContext* game = harness.startGameScreen(2);
    game->wave = 0;
    game->gotoState(GameContext::NEW_WAVE, 0.0, true);  // wave 1 again, now with both ships

    Pilot pilot(2, true);
    pilot.takeOver(harness);
    // Zero matches no wave played, so wave 1 is recorded too.
    i32 lastWave = 0;
    harness.runUntil(
        [&] {
            // A wave stays on for many frames; remembering its number gives one hash per wave,
            // taken in the first frame seen with it on.
            if (game->state == GameContext::WAVE_ON && game->wave != lastWave) {
                lastWave = game->wave;
                hashes.push_back(harness.stateHash());
            }
            // Reaching wave 11 ends the run. If the frame limit comes first, the list stays short
            // and the caller's count of ten fails.
            return game->wave > 10;
        },
        60000);
    return hashes;
}

// One engine at a time: not on the fixture, which has its own.
TEST(StarSystemReplay, TheFirstStarSystemReplaysToTheSameStates)
{
    if (!HeadlessEngine::hasGameData()) GTEST_SKIP() << "no generated data archive";
    const std::vector<u64> first = firstSystemHashes();
    // Without this count, two runs that both failed to start would return equal empty lists and
    // pass.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(firstSystemHashes(), first);
}

}  // namespace
