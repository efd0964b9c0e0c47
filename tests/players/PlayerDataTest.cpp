// Score and extra lives, food and coins, the kill bonuses, lost ships with shared or separate
// lives, and the weapon switch.
#include <gtest/gtest.h>

#include <climits>

#include "PlayersFixture.h"
#include "game/scenes/SkyBackground.h"
#include "game/weapons/Weapon.h"
#include "support/FatalErrorCatcher.h"

namespace {

using PlayerDataRules = PlayersTest;

// Checks both players of a new screen. A weapon chosen for the first time has to stay at level 0,
// since choosing the same weapon again is what raises its level and pays.
TEST_F(PlayerDataRules, StartsWithTheDefaultWeaponSelectedAndNothingPaid)
{
    for (i32 index : {0, 1}) {
        PlayerData* p = player(index);
        EXPECT_EQ(p->state, PlayerData::NOT_JOINED);
        EXPECT_EQ(p->lives, 3);
        EXPECT_EQ(p->pWeapon, p->weapons[0]);
        EXPECT_EQ(p->pWeapon->level, 0) << "choosing the first weapon is no power-up";
        EXPECT_EQ(p->score, 0);
        EXPECT_TRUE(awards(index).empty());
    }
}

TEST_F(PlayerDataRules, EachExtraLifeThresholdPassedGivesALifeAndAPopUp)
{
    struct Case {
        i32 score, points;
        i32 expectedScore, expectedLives;
        // Wider than the score because the next threshold can move past the 32-bit range while the
        // score itself stays inside it.
        i64 expectedThreshold;
        size_t popUps;
    };
    // Each threshold reached pays 50000 on top of the points and moves the threshold on by
    // 1000000. So 999999 + 1 reaches 1000000 and ends at 1050000 with the next life at 2000000. In
    // the third row 900000 + 1200000 is 2100000, which passes two thresholds, and two awards bring
    // it to 2200000. The last row shows that points may be negative and that the score is not held
    // at zero.
    const Case cases[] = {
        {0, 999999, 999999, 3, 1000000, 0},
        {999999, 1, 1050000, 4, 2000000, 1},
        // The first pop-up's 50,000 carry the score over the second threshold.
        {900000, 1200000, 2200000, 5, 3000000, 2},
        {0, -500, -500, 3, 1000000, 0},
    };
    for (const Case& c : cases) {
        // A new screen for each case gives starting lives, the first threshold at 1000000 and an
        // empty display, so no case inherits the awards of the one before.
        GameContext fresh;
        game()->pGameContext = &fresh;
        PlayerData& p = *fresh.pPlayers[0];
        // Written straight into the field, so that only the addScore() call below can cross a
        // threshold.
        p.score = c.score;
        p.addScore(c.points);
        EXPECT_EQ(p.score, c.expectedScore) << c.score << " + " << c.points;
        EXPECT_EQ(p.lives, c.expectedLives) << c.score << " + " << c.points;
        EXPECT_EQ(p.nextExtraLife, c.expectedThreshold) << c.score << " + " << c.points;
        size_t popUps = 0;
        for (BasicLink* node = fresh.pHuds[0]->messages.firstChild; node; node = node->next) ++popUps;
        EXPECT_EQ(popUps, c.popUps) << c.score << " + " << c.points;
        // Has to happen while fresh still exists: it is destroyed at the end of this pass, and the
        // game would be left pointing at a dead screen.
        game()->pGameContext = screen;
    }
}

// 2147400000 + 100000 is above INT_MAX (2147483647) and past the threshold of 2147450000, so one
// life is paid. The threshold then moves to 2148450000, which a score held at INT_MAX cannot
// reach. That is why the second call, with a million more points, gives no further life.
TEST_F(PlayerDataRules, ScoresNearTheTopNeitherWrapNorPayEndlessLives)
{
    PlayerData* p = player(0);
    p->score = 2147400000;
    p->nextExtraLife = 2147450000;
    p->addScore(100000);
    EXPECT_EQ(p->lives, 4);
    EXPECT_EQ(p->nextExtraLife, 2148450000LL) << "past the 32-bit range without wrapping";
    EXPECT_EQ(p->score, INT_MAX) << "kept at the top instead of turning negative";
    p->addScore(1000000);
    EXPECT_EQ(p->lives, 4);
    EXPECT_EQ(p->score, INT_MAX);
}

TEST_F(PlayerDataRules, FoodMakesMissilesAndCoinsMakeTreasure)
{
    struct Case {
        i32 start, amount, left, made;
    };
    // A missile takes 25 units of food and the rest is lost: 24 + 10 is 34 and 15 + 10 is exactly
    // 25, yet both leave 0 food and one missile, while 24 alone makes nothing.
    for (const Case& c : {Case{24, 10, 0, 1}, Case{0, 24, 24, 0}, Case{15, 10, 0, 1}, Case{0, 1, 1, 0}}) {
        PlayerData p(0);
        p.food = c.start;
        p.addFood(c.amount);
        EXPECT_EQ(p.food, c.left) << c.start << " + " << c.amount;
        EXPECT_EQ(p.missiles, c.made) << c.start << " + " << c.amount;
    }

    PlayerData* p = player(0);
    p->coins = 99;
    // Adding nothing at 99 must not complete the hundred. The 31 coins that follow make 130, which
    // pays a single treasure.
    p->addCoins(0);
    EXPECT_TRUE(awards(0).empty());
    p->addCoins(31);
    EXPECT_EQ(p->coins, 0) << "the surplus over 100 is dropped";
    EXPECT_EQ(awards(0), std::vector<std::string>{"treasure 75000"});
    EXPECT_EQ(p->score, 75000);
}

TEST_F(PlayerDataRules, AStreakOfThreeOrMorePaysOnceASecondPassesWithoutKills)
{
    PlayerData* p = player(0);
    screen->waveStartTime = -100.0;  // no early bird
    play(0);
    screen->clock = 10.0;
    p->onKill();
    p->onKill();
    screen->clock = 11.5;
    p->frame();
    EXPECT_EQ(p->killStreak, 0);
    EXPECT_TRUE(awards(0).empty()) << "two kills pay nothing";

    for (int i = 0; i < 3; ++i) p->onKill();
    screen->clock = 12.5;
    p->frame();
    EXPECT_EQ(p->killStreak, 3) << "exactly one second is not more than one";
    // Leaving play suspends the check without clearing the count. By 20.0 the gap is 8.5 seconds,
    // so the first frame after the return to play pays the three kills. The two unpaid ones still
    // count in killsThisWave, which makes 5.
    p->gotoState(PlayerData::JOINING);
    screen->clock = 20.0;
    p->frame();
    EXPECT_EQ(p->killStreak, 3) << "the streak waits while the player is not in play";
    play(0);
    p->frame();
    EXPECT_EQ(awards(0), std::vector<std::string>{"multi kill 300"});
    EXPECT_EQ(p->killsThisWave, 5);
}

TEST_F(PlayerDataRules, TheEarlyBirdGoesToTheFirstKillWithinThreeSeconds)
{
    struct Case {
        i32 system;
        double killAt;
        std::vector<std::string> paid;
    };
    // The award grows with the system: 12000 in system 0 and 15000 in system 3, or 1000 more for
    // each. The window is open at its very start and closed at exactly 3.0 seconds.
    const Case cases[] = {
        {0, 2.9, {"early bird 12000"}},
        {3, 0.0, {"early bird 15000"}},
        {0, 3.0, {}},
    };
    for (const Case& c : cases) {
        // Awards of the previous case would otherwise be read again. The loop ends because
        // deleting a link also takes it off the list, so firstChild moves on.
        for (BasicLink* node; (node = hud(0)->messages.firstChild);) delete node;
        screen->system = c.system;
        // With the start at zero, the clock is the time since the wave began. Apart from the
        // display, only system, start and clock are set anew between cases, and that is enough for
        // the same player to win the award again.
        screen->waveStartTime = 0.0;
        screen->clock = c.killAt;
        player(0)->onKill();
        player(0)->onKill();  // a second kill in the window gets nothing
        EXPECT_EQ(awards(0), c.paid) << c.system << " at " << c.killAt;
    }
}

TEST_F(PlayerDataRules, TheFirstKillIsPaidOncePerWaveAndOnlyWithTwoPlaying)
{
    // Puts the wave's start far back, so that no early bird award joins the list.
    screen->waveStartTime = -100.0;
    play(0);
    player(0)->onKill();
    EXPECT_TRUE(awards(0).empty()) << "never in a one-player game";
    // A kill made alone must not use up the prize, or the pair could not compete for it once the
    // second player joins in the same wave.
    EXPECT_EQ(screen->bFirstKillOpen, 1);

    play(1);
    player(1)->onKill();
    player(0)->onKill();
    EXPECT_EQ(awards(1), std::vector<std::string>{"first kill 7000"});
    EXPECT_TRUE(awards(0).empty());
    EXPECT_EQ(screen->bFirstKillOpen, 0);
}

// The outcome of losing the last own ship with a partner in the given standing.
struct LastShipCase {
    u8 bShared;
    i32 partnerStanding, partnerLives;
    i32 expectedStanding, expectedPartnerLives;
    bool assisted;
};

TEST_F(PlayerDataRules, TheLastShipIsCarriedByAPartnerWithLivesToSpareWhenLivesAreShared)
{
    // A gift needs shared lives, a partner who is PLAYING or JOINING, and at least 2 lives there,
    // because the giver must keep one. In the first row the partner goes from 2 to 1 and earns
    // 50000, and the loser rejoins. With only 1 life left the partner gives nothing and the loser
    // is OUT.
    const LastShipCase cases[] = {
        {1, PlayerData::PLAYING, 2, PlayerData::JOINING, 1, true},
        {1, PlayerData::JOINING, 3, PlayerData::JOINING, 2, true},
        {1, PlayerData::PLAYING, 1, PlayerData::OUT, 1, false},
        {1, PlayerData::OUT, 3, PlayerData::OUT, 3, false},
        {1, PlayerData::NOT_JOINED, 3, PlayerData::OUT, 3, false},
        {0, PlayerData::PLAYING, 3, PlayerData::OUT, 3, false},
    };
    for (const LastShipCase& c : cases) {
        GameContext fresh;
        game()->pGameContext = &fresh;
        game()->settings.bSharedLives = c.bShared;
        PlayerData* me = fresh.pPlayers[0];
        PlayerData* partner = fresh.pPlayers[1];
        // State first, then lives, for both players, so the counts are those of the row whatever
        // entering a state does to them.
        partner->gotoState(c.partnerStanding);
        partner->lives = c.partnerLives;
        me->gotoState(PlayerData::PLAYING);
        me->lives = 1;

        me->shipDestroyed();
        EXPECT_EQ(me->state, c.expectedStanding) << int(c.bShared) << " " << c.partnerStanding;
        EXPECT_EQ(me->lives, 0) << "a gift does not raise the own count";
        EXPECT_EQ(partner->lives, c.expectedPartnerLives) << int(c.bShared) << " " << c.partnerStanding;
        EXPECT_EQ(partner->score, c.assisted ? 50000 : 0) << "life assist";
        game()->pGameContext = screen;
    }
}

TEST_F(PlayerDataRules, ALostShipCostsALifeHalvesTheWeaponAndTheLastOneEndsTheGame)
{
    PlayerData* p = player(0);
    play(0);
    // An odd level shows the rounding: 7 is halved to 3.
    p->pWeapon->level = 7;
    p->shipDestroyed();
    EXPECT_EQ(p->lives, 2);
    EXPECT_EQ(p->pWeapon->level, 3);
    EXPECT_EQ(p->state, PlayerData::JOINING);
    EXPECT_EQ(screen->pSky->shakeY, 10);
    EXPECT_NE(screen->pExplosions->firstChild, nullptr);
    p->shipDestroyed();
    EXPECT_EQ(p->lives, 2) << "ignored outside play: one ram loses one ship";

    // The qualified call runs the base's state machine alone. Screen and player each have one of
    // their own, so 1.5 seconds on the screen's leaves the player joining, and the same time on
    // the player's ends the respawn delay.
    screen->StateBase::tick(0.0, 1.5);
    EXPECT_EQ(p->state, PlayerData::JOINING) << "the screen's own machine is not the player's";
    p->StateBase::tick(0.0, 1.5);
    EXPECT_EQ(p->state, PlayerData::PLAYING);
    EXPECT_EQ(ship(0)->shieldTime, PlayerShip::SHIELD_FRAMES) << "respawned";

    // The other player never joined, so nobody can give a life and the loss ends the game inside
    // shipDestroyed(), with no tick in between.
    p->lives = 1;
    p->shipDestroyed();
    EXPECT_EQ(p->state, PlayerData::OUT);
    EXPECT_EQ(screen->state, GameContext::GAME_OVER) << "at once";
}

TEST_F(PlayerDataRules, SwitchingPowersUpTheWeaponInUseOrHandsItsLevelOver)
{
    PlayerData* p = player(0);
    p->switchWeapon(0);
    EXPECT_EQ(p->weapons[0]->level, 1) << "the same weapon again";
    EXPECT_EQ(awards(0), std::vector<std::string>{"firepower 1000"});

    // A leftover level on the unused weapon must be overwritten, not added to or kept: the 1
    // reached with weapon 0 replaces the 9. Changing to another weapon pays no award, so the list
    // still has one entry.
    p->weapons[2]->level = 9;
    p->switchWeapon(2);
    EXPECT_EQ(p->pWeapon, p->weapons[2]);
    EXPECT_EQ(p->weapons[2]->level, 1) << "the new weapon continues at the level reached";
    EXPECT_EQ(awards(0).size(), 1u);

    p->weapons[2]->level = 9;
    // shipDestroyed() is ignored outside play, so the player has to be playing for the loss to
    // halve 9 to 4.
    play(0);
    p->shipDestroyed();
    EXPECT_EQ(p->weapons[2]->level, 4);
    EXPECT_EQ(p->weapons[0]->level, 1) << "only the weapon in use is halved";
    p->switchWeapon(1);
    EXPECT_EQ(p->weapons[1]->level, 4);
}

TEST_F(PlayerDataRules, AWeaponIndexOutsideTheThreeIsFatal)
{
    FatalErrorCatcher catcher;
    // The two indices just outside the valid range, one at each end.
    for (i32 index : {-1, PlayerData::MAXWEAPONS}) {
        const std::string message = fatalMessageOf([&] { player(0)->switchWeapon(index); });
        // The message quotes the text of the check itself, so rewording that condition in
        // switchWeapon() means changing this string too.
        EXPECT_NE(message.find("Statement: index>=0 && index<MAXWEAPONS"), std::string::npos) << message;
        EXPECT_NE(message.find("Function: PlayerData::switchWeapon()"), std::string::npos) << message;
    }
    // The fatal path has released the display: the next test loads the game afresh.
    delete screen;
    // TearDown() deletes screen again, which does nothing for a null pointer. It then returns
    // early because the game is no longer loaded, before it would touch the settings. The screen
    // goes before unload() because it was built on the loaded game.
    screen = nullptr;
    LoadedGame::unload();
}

}  // namespace
