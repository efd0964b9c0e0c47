// The closing scene: each player's score goes into the high-score table as the scene is built,
// and each fighter announces the place its entry has once both are in, also when player 1's
// entry pushed player 0's down or off the table. The flames leave the wings as it rises and lands.
#include <cstring>

#include "SceneFixture.h"
#include "core/app/SavedSettings.h"
#include "game/scenes/SceneFactory.h"
#include "game/scenes/fighters/CutsceneFighterClosing.h"

namespace {

const char* const PROFILE_NAME = "ABCDEFGHIJKLMNO";  // the longest a profile name can be
// Player 1's entry uses the profile name with its last two characters replaced by "-2", which
// keeps it at 15 characters.
const char* const SECOND_NAME = "ABCDEFGHIJKLM-2";

// Fighters come in the order of the scene's child list, and the tests rely on player 0 being
// first. The pointers belong to the scene and must not be used after it is deleted.
std::vector<CutsceneFighterClosing*> closingFighters(Cutscene* scene)
{
    std::vector<CutsceneFighterClosing*> fighters;
    for (BasicLink* child = scene->firstChild; child; child = child->next)
        if (auto* fighter = dynamic_cast<CutsceneFighterClosing*>(child)) fighters.push_back(fighter);
    return fighters;
}

}  // namespace

class ClosingSceneTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before the harness is used.
        if (IsSkipped()) return;
        ProfileManager& profiles = harness.root()->profileManager;
        std::strcpy(profiles.profiles[profiles.currentProfile].name, PROFILE_NAME);
    }
    // Ten entries of 10,000 down to 1,000 points.
    void fillTable()
    {
        SavedSettings& settings = harness.root()->settings;
        for (i32 i = 0; i < MAXHIGHSCORES; ++i) {
            HighscoreEntry& entry = settings.highscores[i];
            std::memset(&entry, 0, sizeof entry);
            std::strcpy(entry.name, "old");
            // With this spacing a score's place is easy to work out: 5500 falls between 6000 at
            // index 4 and 5000 at index 5, so it enters at 5.
            entry.score = 10000 - 1000 * i;
        }
    }
    // The place of the entry with that name in the table, or -1.
    i32 placeOf(const char* name) const
    {
        const SavedSettings& settings = harness.root()->settings;
        for (i32 i = 0; i < MAXHIGHSCORES; ++i)
            if (std::strcmp(settings.highscores[i].name, name) == 0) return i;
        return -1;
    }
};

TEST_F(ClosingSceneTest, EachFighterAnnouncesThePlaceItsEntryHasAfterBothEntries)
{
    struct Case {
        const char* name;
        i32 score0, score1;
        i32 place0, place1;  // as announced, and as they stand in the table
        // The smaller index of the two places, or -1 when neither player has an entry.
        i32 newest;
    };
    // In the first case 5500 enters at 5, then 7500 enters at 3 and moves it to 6. In the second,
    // 1500 takes the last place, 9, until 20000 enters at 0 and pushes it out.
    const Case cases[] = {
        {"player 1 above player 0 pushes it down", 5500, 7500, 6, 3, 3},
        {"player 1 above player 0 pushes it off the table", 1500, 20000, -1, 0, 0},
        {"player 0 above player 1", 7500, 5500, 3, 6, 3},
        {"equal scores: player 1 goes after", 5500, 5500, 5, 6, 5},
        {"only player 1 makes the table", 500, 5500, -1, 5, 5},
        {"neither makes the table", 500, 900, -1, -1, -1},
    };
    GameContext* game = startGame(2);
    ProfileManager& profiles = harness.root()->profileManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillTable();
        // Without this reset, the case where neither makes the table would still see the 5 left by
        // the case before it.
        profiles.newestHighscore = -1;
        // Scores must be set before the scene is created, because building it makes the entries.
        game->pPlayers[0]->score = c.score0;
        game->pPlayers[1]->score = c.score1;

        Cutscene* scene = createClosingCutscene();
        const auto fighters = closingFighters(scene);
        ASSERT_EQ(fighters.size(), 2u);
        EXPECT_EQ(fighters[0]->playerIndex, 0);
        EXPECT_EQ(fighters[0]->place, c.place0);
        EXPECT_EQ(fighters[1]->place, c.place1);
        // The table is searched as well, so an announced place cannot pass unless the entry really
        // stands there.
        EXPECT_EQ(placeOf(PROFILE_NAME), c.place0);
        EXPECT_EQ(placeOf(SECOND_NAME), c.place1);
        EXPECT_EQ(profiles.newestHighscore, c.newest) << "the better of the two places";
        // This scene was never pushed on the stack, so the test deletes it itself.
        delete scene;
    }
}

TEST_F(ClosingSceneTest, EntryCarriesTheWaveDifficultyAndScoreMarker)
{
    GameContext* game = startGame(1);
    fillTable();
    game->wave = 57;
    game->pPlayers[0]->score = 123456;
    game->pPlayers[0]->difficulty = 1;
    game->pPlayers[0]->bScoreMarker = 1;
    Cutscene* scene = createClosingCutscene();
    ASSERT_EQ(closingFighters(scene).size(), 1u) << "a fighter only for a player who joined";
    // 123456 beats the table's best score of 10000, so the entry must be the first.
    const HighscoreEntry& entry = harness.root()->settings.highscores[0];
    EXPECT_STREQ(entry.name, PROFILE_NAME) << "player 0's name unchanged";
    EXPECT_EQ(entry.score, 123456);
    EXPECT_EQ(entry.wave, 57);
    EXPECT_EQ(entry.difficulty, 1);
    EXPECT_EQ(entry.bMarked, 1) << "a game played with the marker on";
    delete scene;
}

TEST_F(ClosingSceneTest, FightersRiseInTurnLandAndTheSceneWaitsForAPlayer)
{
    GameContext* game = startGame(2);
    game->pPlayers[0]->score = 5000;
    game->pPlayers[1]->score = 8000;
    Cutscene* scene = enter(createClosingCutscene());
    const auto fighters = closingFighters(scene);
    ASSERT_EQ(fighters.size(), 2u);

    // 0.9 and 1.2 lie either side of player 0's start at 1 s, each more than two 0.04 s frames
    // away from it.
    harness.runUntil([&] { return scene->clock > 0.9; }, 100);
    EXPECT_EQ(fighters[0]->mover.y, 550.0) << "waits below the screen for 1 s";
    harness.runUntil([&] { return scene->clock > 1.2; }, 100);
    EXPECT_LT(fighters[0]->mover.y, 550.0);
    EXPECT_EQ(fighters[1]->mover.y, 550.0) << "player 1 waits 3.5 s";

    // Player 1's fighter starts last, so once it has landed player 0's must have landed too. The
    // limit of 400 frames is 16 s.
    ASSERT_TRUE(harness.runUntil([&] { return fighters[1]->state == CutsceneFighterClosing::LANDED; }, 400));
    EXPECT_EQ(fighters[0]->state, CutsceneFighterClosing::LANDED);
    for (const CutsceneFighterClosing* fighter : fighters) {
        // Player 0 lands at x = 214 and player 1 at 427.
        EXPECT_NEAR(fighter->x, 213.0 * fighter->playerIndex + 214.0, 1.0);
        EXPECT_NEAR(fighter->y, 240.0, 1.0);
        EXPECT_EQ(fighter->flames[0].power, 0);
    }
    harness.runFrames(1000);
    EXPECT_EQ(harness.stack()->top(), scene) << "waits without limit";
    harness.tap(PLAYER0_FIRE);
    harness.runFrames(2);
    // onStack compares addresses without reading the scene, so it can be asked about one that has
    // already left the stack.
    EXPECT_FALSE(onStack(scene));
}

TEST_F(ClosingSceneTest, TheFlamesMeetTheWingsAsTheFighterRisesAndLands)
{
    startGame(1);
    Cutscene* scene = enter(createClosingCutscene());
    const CutsceneFighterClosing* fighter = closingFighters(scene).at(0);
    std::set<i32> powersChecked;
    for (i32 frame = 0; frame < 200; ++frame) {
        harness.runFrames(1);
        // The check passes over hidden flames and a fighter above the top edge, so some frames may
        // test nothing.
        expectFlamesMeetTheWings(*fighter, powersChecked);
    }
    EXPECT_EQ(fighter->state, CutsceneFighterClosing::LANDED);
    // Requiring all powers from 0 to 5 keeps the test from passing when the frames checked missed
    // some of them.
    EXPECT_EQ(powersChecked, EVERY_POWER);
}
