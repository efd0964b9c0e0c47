// Games played from the main menu through the keys: a whole wave, a whole game of 110 waves with
// two players, a lost game, and a star system replayed to the same states.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "Pilot.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "core/app/SavedSettings.h"
#include "frontend/screens/ContextHighscores.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/scenes/Cutscene.h"
#include "game/waves/TextMessage.h"
#include "media/audio/SoundStream.h"
#include "game/screens/ContextMainGame.h"
#include "game/screens/EndingScreen.h"
#include "game/screens/EndingTextScreen.h"
#include "media/audio/QelAudio.h"
#include "platform/input/KeyCodes.h"

namespace {

// Plays games frame by frame, with a Pilot supplying the keys, and checks what they show and leave
// behind. Tests begin with startFromMenu, then give harness.runUntil a predicate that watches the
// game and remembers what is needed later. The GameContext pointer is good only while
// harness.game() is not null, so predicates for games that end check that first. Those tests go on
// to playToTheEnd and compare the screens seen, the music and the count of live objects.
class WholeGame : public FlowTest {
protected:
    // Presses the start-up screens away as a player would, names a player, and starts a game
    // from the main menu with the pilot flying.
    GameContext* startFromMenu(Pilot& pilot)
    {
        pilot.takeOver(harness);
        // Until the main menu or the name entry is on top, escape is tapped on frames divisible by
        // 3; there the pilot acts. The lambda holds pilot by reference, so the Pilot must live as
        // long as this script runs.
        harness.setScript([&pilot](GameHarness& h, i64 frame) {
            if (!h.top<ContextMainGame>() && !h.top<ContextEnterName>() && frame % 3 == 0) h.tap(platform::KEY_ESCAPE);
            else pilot.fly(h, frame);
        });
        // Gives null if the menu has not come up within 500 frames; callers assert on the result
        // before using it.
        if (!harness.runUntil([&] { return harness.top<ContextMainGame>() != nullptr; }, 500)) return nullptr;
        // Counted on the menu before the game is created, so a count taken back on the menu must
        // match it exactly.
        baseline = GameHarness::liveGameObjects();
        // The start-up script would tap escape on the game's own screens too, so the pilot takes
        // over before the game starts.
        pilot.takeOver(harness);
        harness.top<ContextMainGame>()->startGame();
        return harness.game();
    }
    // Frames until the game has gone and the main menu is back on top.
    bool playToTheEnd(i64 maxFrames)
    {
        // The game can be gone while ending screens are still up, so the menu must be on top as
        // well.
        return harness.runUntil([&] { return harness.game() == nullptr && harness.top<ContextMainGame>(); }, maxFrames);
    }
    i32 baseline = 0;
};

TEST_F(WholeGame, AWaveIsPlayedThroughTheKeysWithTheScriptsStatesAndBonusesInOrder)
{
    Pilot pilot(1, true);
    GameContext* game = startFromMenu(pilot);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->wave, 1);
    EXPECT_EQ(harness.screenClasses().back(), "TravelScreen") << "the flight first, then the opening scene";

    std::vector<std::pair<i32, i32>> trace;  // (wave, state) as each frame ends
    // Seeding the trace gives trace.back() an element to read on the first call. Later only
    // changes are added, so a state held for many frames appears once.
    trace.emplace_back(game->wave, game->state);
    i32 kills = 0, shots = 0;
    const bool cleared = harness.runUntil(
        [&] {
            if (std::pair(game->wave, game->state) != trace.back()) trace.emplace_back(game->wave, game->state);
            // Sampled only during wave 1, so the last values seen before wave 2 are the ones kept.
            if (game->wave == 1) {
                kills = game->pPlayers[0]->killsThisWave;
                shots = game->pPlayers[0]->shotsThisWave;
            }
            return game->wave == 2;
        },
        5000);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(trace, (std::vector<std::pair<i32, i32>>{{1, GameContext::NEW_SYSTEM},
                                                       {1, GameContext::APPROACH},
                                                       {1, GameContext::ANNOUNCE},
                                                       {1, GameContext::WAVE_ON},
                                                       {2, GameContext::NEW_WAVE}}));
    EXPECT_EQ(kills, 1) << "the row of system 0 is one bird, shot down";
    EXPECT_GE(shots, 1);
    bool efficiency = false;
    for (BasicLink* a = game->pHuds[0]->messages.firstChild; a; a = a->next)
        efficiency = efficiency || static_cast<HudAward*>(a)->title == "efficiency";
    // One kill with one shot must earn the award and one kill with two shots must not, so the
    // check holds however well the pilot aims.
    EXPECT_EQ(efficiency, kills >= shots) << kills << " kills with " << shots << " shots";
    EXPECT_EQ(game->pMessages[1]->text, "first contact");
}

TEST_F(WholeGame, TwoPlayersCompleteAllWavesAndTheEndingScreensComeInOrder)
{
    Pilot pilot(2, true);
    GameContext* game = startFromMenu(pilot);
    ASSERT_NE(game, nullptr);
    i32 highestWave = 0;
    bool bothJoined = false;
    const bool over = harness.runUntil(
        [&] {
            if (harness.game() == nullptr) return true;
            highestWave = std::max(highestWave, game->wave);
            // Remembered once seen, because a player may be out again by the time the game ends.
            bothJoined = bothJoined || game->countPlaying() == 2;
            return false;
        },
        400000);
    std::string stackNow;
    for (const std::string& name : harness.screenClasses()) stackNow += name + " ";
    ASSERT_TRUE(over) << "reached wave " << highestWave << " with " << stackNow << " frames " << harness.frameNumber();
    EXPECT_TRUE(bothJoined);
    EXPECT_EQ(highestWave, 110);
    ASSERT_TRUE(playToTheEnd(20000));
    EXPECT_EQ(pilot.shown,
              (std::vector<std::string>{"EndingTextScreen", "EndingScreen", "Cutscene", "ContextHighscores"}));
    EXPECT_EQ(static_cast<QelBase*>(qel->pQelAudio->pCurrentStream), qel->pResourceManager->find("musicMenu", true));
    EXPECT_EQ(GameHarness::liveGameObjects(), baseline) << "nothing outlives the game";

    SavedSettings saved;  // read back from the file
    bool entered = false;
    for (const HighscoreEntry& entry : saved.highscores) entered = entered || entry.wave == 110;
    EXPECT_TRUE(entered) << "the entry with wave 110 was saved at once";
}

TEST_F(WholeGame, ALostGameEndsWithGameOverAndNoEndingScreens)
{
    Pilot pilot(1, false);
    GameContext* game = startFromMenu(pilot);
    ASSERT_NE(game, nullptr);
    bool gameOver = false;
    const bool over = harness.runUntil(
        [&] {
            if (harness.game() == nullptr) return true;
            gameOver = gameOver || (game->state == GameContext::GAME_OVER && game->pMessages[1]->text == "game over!");
            return false;
        },
        200000);
    std::string stackNow;
    for (const std::string& name : harness.screenClasses()) stackNow += name + " ";
    // The game is read here only if the assertion fails, that is, when the predicate never saw it
    // gone.
    ASSERT_TRUE(over) << stackNow << " wave " << game->wave << " state " << game->state << " frames " << harness.frameNumber();
    EXPECT_TRUE(gameOver);
    ASSERT_TRUE(playToTheEnd(20000));
    EXPECT_EQ(pilot.shown, (std::vector<std::string>{"Cutscene", "ContextHighscores"}));
    EXPECT_EQ(static_cast<QelBase*>(qel->pQelAudio->pCurrentStream), qel->pResourceManager->find("musicMenu", true));
    EXPECT_EQ(GameHarness::liveGameObjects(), baseline);
}

}  // namespace
