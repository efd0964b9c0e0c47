// The bonuses paid as a wave is announced and as it is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/power/Atom.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerData.h"
#include "game/weapons/Weapon.h"
#include "platform/system/Random.h"

namespace {

// Puts a game on a chosen wave, plants the players' counters and the missile flags, and calls
// onWaveStart() or onWaveCleared() directly without playing the wave. The result is read mainly
// from the pop-ups in each player's display, which awards() turns into strings that can be
// compared as a list. Players must join before the call, since an unjoined one is paid nothing.
// Pop-ups and flags stay with their game, so the table tests make a new game for each case.
class WaveBonus : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be asked for
        // here before a game is made.
        if (IsSkipped()) return;
        game = makeGame();
    }
    void join(i32 players)
    {
        for (i32 i = 0; i < players; ++i) game->pPlayers[i]->gotoState(PlayerData::PLAYING);
    }
    // The pop-ups a player's display holds, as "title points".
    std::vector<std::string> awards(i32 player) const
    {
        std::vector<std::string> shown;
        // The list keeps its order, so the expected strings must stand in the order in which the
        // bonuses were paid.
        for (BasicLink* a = game->pHuds[player]->messages.firstChild; a; a = a->next) {
            const auto* award = static_cast<const HudAward*>(a);
            shown.push_back(award->title + " " + std::to_string(award->points));
        }
        return shown;
    }
    std::unique_ptr<GameContext> game;
};

TEST_F(WaveBonus, TheMysteryBonusComesAtWaveSixtyOnlyWithoutAnyMissile)
{
    join(2);
    putOnWave(*game, 60);
    game->pPlayers[0]->difficulty = 1;  // veteran: no charity beside it
    game->onWaveStart();
    EXPECT_EQ(awards(0), std::vector<std::string>{"mystery 200000"});
    EXPECT_EQ(awards(1), std::vector<std::string>{"mystery 200000"});
    EXPECT_EQ(game->pPlayers[0]->score, 200000);

    auto second = makeGame();
    game.swap(second);
    second.reset();
    // Set after the old game is destroyed, so the root ends up pointing at the new one whatever
    // that destructor does.
    harness.root()->pGameContext = game.get();
    join(1);
    putOnWave(*game, 60);
    game->pPlayers[0]->difficulty = 1;
    // Wave and difficulty are as before; the missile flag is what must withhold the bonus.
    game->bMissileThisGame = 1;
    game->onWaveStart();
    EXPECT_TRUE(awards(0).empty());
}

TEST_F(WaveBonus, AWaveStartResetsTheWavesBookkeepingForJoinedAndUnjoinedAlike)
{
    join(1);
    putOnWave(*game, 12);
    // Every value planted here differs from the one expected after the reset, so a field left
    // alone is noticed.
    game->bFirstKillOpen = 0;
    game->maxTeamDistance = 300.0;
    game->bMissileThisWave = 1;
    for (u8& dropped : game->bDroppedThisWave) dropped = 1;
    for (PlayerData* player : game->pPlayers) {
        player->killsThisWave = 4;
        player->shotsThisWave = 9;
        player->lastPickupTime = 3.0;
    }
    game->clock = 42.0;
    game->onWaveStart();
    EXPECT_EQ(game->bFirstKillOpen, 1);
    EXPECT_EQ(game->maxTeamDistance, 0.0);
    EXPECT_EQ(game->bMissileThisWave, 0);
    EXPECT_EQ(game->waveStartTime, 42.0);
    for (const u8 dropped : game->bDroppedThisWave) EXPECT_EQ(dropped, 0);
    for (const PlayerData* player : game->pPlayers) {
        EXPECT_EQ(player->killsThisWave, 0);
        EXPECT_EQ(player->shotsThisWave, 0);
        EXPECT_EQ(player->lastPickupTime, 0.0);
    }
    EXPECT_TRUE(awards(1).empty()) << "who has not joined is never paid";
}

TEST_F(WaveBonus, CharityCatchesARookiesWeaponUpWithAtomsAboveTheScreen)
{
    struct Case {
        i32 difficulty;
        i32 wave;
        i32 level;
        i32 atoms;
    };
    // Wave w lies in system (w - 1) / 10, and each missing level is worth one atom. Wave 91 is
    // system 9 with three levels expected, so level 1 gets 3 - 1 = 2 atoms and level 3 gets none.
    // Wave 35 is system 3, where level 0 gets one.
    const Case cases[] = {
        {0, 91, 1, 2},  // system 9: three levels expected
        {0, 91, 3, 0},
        {1, 91, 0, 0},  // veteran
        {0, 25, 0, 0},  // systems 0 to 2 expect nothing
        {0, 35, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave * 10 + c.level);
        game = makeGame();
        join(1);
        putOnWave(*game, c.wave);
        game->pPlayers[0]->difficulty = c.difficulty;
        game->pPlayers[0]->pWeapon->level = c.level;
        platform::seedRandom(7);
        game->onWaveStart();
        EXPECT_EQ(awards(0), c.atoms ? std::vector<std::string>{"charity 0"} : std::vector<std::string>{});
        const std::vector<Atom*> atoms = harness.objectsIn<Atom>("pickups");
        ASSERT_EQ(i32(atoms.size()), c.atoms);
        // The pop-up's sound draws its pitch first; after it each atom is y, then x, then its own
        // fall speed.
        bool replayed = atoms.empty();
        // How many numbers go before the atoms is not assumed: 0 to 3 are tried, and a single
        // offset has to explain all the atoms. Without atoms there is nothing to replay.
        for (i32 skipped = 0; skipped < 4 && !replayed; ++skipped) {
            platform::seedRandom(7);
            for (i32 i = 0; i < skipped; ++i) platform::random();
            replayed = true;
            for (const Atom* atom : atoms) {
                const double y = -10 - (platform::random() % 100);
                const double x = 20 + (platform::random() % 600);
                // Stands for the fall speed's draw; without it the next atom's y would be read
                // from the wrong number.
                platform::random();
                replayed = replayed && atom->x == x && atom->y == y && atom->bCapped;
            }
        }
        EXPECT_TRUE(replayed);
    }
}

TEST_F(WaveBonus, AClearedWavePaysEfficiencyAndTheDestroyerByKillsAndShots)
{
    struct Case {
        const char* name;
        i32 players;
        i32 kills0, shots0, kills1, shots1;
        u8 missile;
        std::vector<std::string> paid0, paid1;
    };
    // Efficiency needs a kill and no more shots than kills. The destroyer goes to the higher count
    // of kills, whatever the shots, but the other player needs at least one: 5 against 1 pays, 5
    // against 0 and 3 against 3 do not. A missile cancels both bonuses for both players.
    const std::vector<Case> cases = {
        {"no shot, no kill", 1, 0, 0, 0, 0, 0, {}, {}},
        {"one kill, one shot", 1, 1, 1, 0, 0, 0, {"efficiency 15000"}, {}},
        {"more shots than kills", 1, 3, 4, 0, 0, 0, {}, {}},
        {"five and none", 2, 5, 9, 0, 0, 0, {}, {}},
        {"five and one", 2, 5, 9, 1, 9, 0, {"destroyer 10000"}, {}},
        {"one and five, both efficient", 2, 1, 1, 5, 5, 0, {"efficiency 15000"}, {"efficiency 15000", "destroyer 10000"}},
        {"equal", 2, 3, 9, 3, 9, 0, {}, {}},
        {"a missile spoils it for both", 2, 2, 2, 5, 5, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = makeGame();
        join(c.players);
        putOnWave(*game, 14);
        // The second player's counters are set in the one-player cases too, since the object
        // exists whether or not it has joined.
        game->pPlayers[0]->killsThisWave = c.kills0;
        game->pPlayers[0]->shotsThisWave = c.shots0;
        game->pPlayers[1]->killsThisWave = c.kills1;
        game->pPlayers[1]->shotsThisWave = c.shots1;
        game->bMissileThisWave = c.missile;
        game->onWaveCleared();
        EXPECT_EQ(awards(0), c.paid0);
        EXPECT_EQ(awards(1), c.paid1);
    }
}

}  // namespace
