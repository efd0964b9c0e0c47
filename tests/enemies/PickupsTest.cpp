// Pick-ups: flights and bounces, what each pays, and the team-play award between two players.
#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "game/pickups/food/RoastVorrick.h"
#include "game/pickups/food/VorrickLeg.h"
#include "game/pickups/loot/Coin.h"
#include "game/pickups/power/Atom.h"
#include "game/pickups/power/GiftBox.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerShip.h"
#include "game/weapons/Weapon.h"

namespace {

class Pickups : public EnemyTest {
protected:
    template <typename T>
    T* drop(T* pickup)
    {
        screen->pPickups->appendChild(pickup);
        return pickup;
    }
    // Calls the pick-up directly, so neither a flight nor an overlap with the ship is needed.
    void collect(Pickup* pickup, i32 player) { pickup->collect(screen->pPlayers[player]->pShip); }
    // The titles of the player's pop-ups, oldest first.
    std::string titles(i32 player) const
    {
        // Each title is closed with a semicolon, so a test can compare the whole list or search it
        // for one title. The cast relies on the message list holding nothing but awards.
        std::string all;
        for (BasicLink* m = screen->pHuds[player]->messages.firstChild; m; m = m->next)
            all += static_cast<HudAward*>(m)->title + ";";
        return all;
    }
};

TEST_F(Pickups, EachKindPaysItsOwn)
{
    PlayerData* player = play(0);
    collect(drop(new VorrickLeg(100, 100)), 0);
    EXPECT_EQ(player->score, 250);
    EXPECT_EQ(player->food, 1);

    // Overwrites the 1 food from the leg, so that the bird's 10 bring the total to 25.
    player->food = 15;
    collect(drop(new RoastVorrick(100, 100)), 0);
    EXPECT_EQ(player->score, 250 + 10000);
    EXPECT_EQ(player->missiles, 1) << "15 + 10 food make a missile";
    EXPECT_EQ(titles(0), "appetite;");

    collect(drop(new Coin(100, 100)), 0);
    EXPECT_EQ(player->score, 250 + 10000 + 1750);
    EXPECT_EQ(player->coins, 1);

    screen->system = 2;
    // The weapon and its level are kept from before, to prove that a box of the colour in use
    // raises the same weapon and doesn't swap it.
    Weapon* weapon = player->pWeapon;
    const i32 level = weapon->level;
    const i32 before = player->score;
    auto* box = drop(new GiftBox(100, 100, 0));
    collect(box, 0);
    EXPECT_TRUE(box->bDead);
    EXPECT_EQ(player->pWeapon, weapon);
    EXPECT_EQ(weapon->level, level + 1) << "the colour in use powers up";
    EXPECT_GE(player->score - before, 6000) << "and still pays its weapon award";
    EXPECT_NE(titles(0).find("weapon;"), std::string::npos);
}

TEST_F(Pickups, ACappedAtomIsLeftForAPlayerWhoNeedsIt)
{
    PlayerData* strong = play(0);
    PlayerData* weak = play(1, 100, 400);
    // The capped atom doesn't raise a weapon already at level 3. It stays alive for the other
    // player, whose weapon goes from 2 to 3.
    strong->pWeapon->level = 3;
    weak->pWeapon->level = 2;
    auto* atom = drop(new Atom(100, 100, true));
    collect(atom, 0);
    EXPECT_FALSE(atom->bDead);
    EXPECT_EQ(strong->pWeapon->level, 3);
    // A refused atom must not start a team-play pair either, so the pick-up time stays untouched.
    EXPECT_EQ(strong->lastPickupTime, 0.0);
    collect(atom, 1);
    EXPECT_TRUE(atom->bDead);
    EXPECT_EQ(weak->pWeapon->level, 3);

    auto* uncapped = drop(new Atom(100, 100, false));
    collect(uncapped, 0);
    EXPECT_EQ(strong->pWeapon->level, 4);
}

TEST_F(Pickups, ThrownPickupsBounceOnTheFloorAndCoinsOffTheWalls)
{
    auto* coin = drop(new Coin(5, 300));
    // At 3 per frame the coin would be at -1 after two frames, so the left wall must have turned
    // it round by then.
    coin->vx = -3;
    coin->vy = 0;
    coin->frame();
    coin->frame();
    EXPECT_GT(coin->vx, 0.0) << "back from the left wall";
    auto* leg = drop(new VorrickLeg(5, 300));
    leg->vx = -3;
    leg->vy = 0;
    // Ten frames of 3 take the leg from 5 to about -25, well past the edge where the coin turned
    // back.
    for (int i = 0; i < 10; ++i) leg->frame();
    EXPECT_LT(leg->x, -20.0) << "legs leave sideways";

    struct Case {
        double vy;
        bool gone;
        double after;
    } const cases[] = {{0.4, true, 0.0}, {3.0, false, -1.5}};
    for (const Case& c : cases) {
        auto* bouncing = drop(new Coin(320, 459));
        bouncing->vx = 0;
        bouncing->vy = c.vy;
        // The start is set back by the speed, so that both coins reach 460.5 in one step, just
        // past the floor. The slow one is removed there, while the faster one leaves with half its
        // speed reversed: 3.0 becomes -1.5.
        bouncing->y = 460.5 - c.vy;
        bouncing->frame();
        EXPECT_EQ(bool(bouncing->bDead), c.gone) << c.vy;
        if (!c.gone) {
            EXPECT_EQ(bouncing->vy, c.after);
        }
    }

    auto* resting = drop(new RoastVorrick(320, 470));
    resting->vx = 0;
    resting->vy = 0.1;
    int framed = 0;
    // How long it lies is drawn at random, so the checks take a range; the limit of 100 stops the
    // loop if it never goes away.
    while (!resting->bDead && framed < 100) {
        resting->frame();
        ++framed;
    }
    EXPECT_GE(framed, 10);
    EXPECT_LE(framed, 60) << "lies 10 to 59 frames";
}

TEST_F(Pickups, AtomsAndGiftBoxesFallStraightOutOfTheField)
{
    auto* atom = drop(new Atom(100, 490, false));
    const double speed = atom->fallSpeed;
    EXPECT_GE(speed, 2.0);
    EXPECT_LE(speed, 6.0);
    // Even at the lowest speed of 2 ten frames cover 20, from 490 to 510, which has to be enough
    // to leave the field.
    for (int i = 0; i < 10 && !atom->bDead; ++i) atom->frame();
    EXPECT_TRUE(atom->bDead);
    EXPECT_EQ(atom->x, 100.0);
}

class TeamPlay : public Pickups {
protected:
    void SetUp() override
    {
        Pickups::SetUp();
        // A skipped base setup has made no screen, so the lines below would use a null pointer.
        if (IsSkipped()) return;
        // The ships stand 400 apart, which is also the largest distance set below. The clock
        // starts above zero because a pick-up time of 0.0 stands for none.
        play(0, 100, 400);
        play(1, 500, 400);
        screen->maxTeamDistance = 400.0;
        screen->clock = 10.0;
    }
    i32 score(i32 player) const { return screen->pPlayers[player]->score; }
    // Counts a title's occurrences in a joined list. This name hides the fixture's count of layer
    // members within this class and its tests. The result is text, so expected values are written
    // as strings.
    static std::string count(const std::string& all, const std::string& title)
    {
        size_t n = 0;
        for (size_t at = all.find(title); at != std::string::npos; at = all.find(title, at + 1)) ++n;
        return std::to_string(n);
    }
};

TEST_F(TeamPlay, TwoTeamPickupsCloseTogetherPayBothPlayers)
{
    // The time limit lies above 0.2 and below 0.25 seconds. The last row is quick enough but fails
    // on distance, so both conditions are needed.
    struct Case {
        const char* what;
        double apart;
        double distance;
        bool paid;
    } const cases[] = {
        {"0.2 s apart", 0.2, 400.0, true},
        {"0.25 s apart", 0.25, 400.0, false},
        {"ships never more than 64 apart", 0.1, 64.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->maxTeamDistance = c.distance;
        // Scores and titles pile up over the cases, so each case compares with what was there
        // before it.
        const i32 before0 = score(0), before1 = score(1);
        const std::string titles0 = titles(0), titles1 = titles(1);
        // Ten seconds put any time left by the case before far outside the limit, so it cannot
        // pair with this atom.
        screen->clock += 10.0;
        collect(drop(new Atom(100, 100, false)), 0);
        screen->clock += c.apart;
        collect(drop(new GiftBox(100, 100, 2)), 1);
        const i32 gained0 = score(0) - before0;
        EXPECT_EQ(count(titles(0), "teamplay") != count(titles0, "teamplay"), c.paid);
        EXPECT_EQ(count(titles(1), "teamplay") != count(titles1, "teamplay"), c.paid);
        // The players' own pick-ups pay less than 25000 here, so reaching that amount shows the
        // award.
        EXPECT_EQ(gained0 >= 25000, c.paid);
        EXPECT_EQ(score(1) - before1 >= 25000, c.paid);
    }
}

TEST_F(TeamPlay, AfterAnAwardBothTimesStartAfresh)
{
    collect(drop(new Atom(100, 100, false)), 0);
    screen->clock += 0.1;
    collect(drop(new Atom(100, 100, false)), 1);
    ASSERT_EQ(count(titles(1), "teamplay"), "1");
    EXPECT_EQ(screen->pPlayers[0]->lastPickupTime, 0.0);
    EXPECT_EQ(screen->pPlayers[1]->lastPickupTime, 0.0);
    // Player 1's pick-up must not make a second pair with player 0's next one.
    screen->clock += 0.1;
    // This comes 0.1 s after player 1's atom, within the limit. Had the award left that time
    // standing, a second one would be paid here.
    collect(drop(new Atom(100, 100, false)), 0);
    EXPECT_EQ(count(titles(0), "teamplay"), "1");
}

TEST_F(TeamPlay, ACoinDoesNotCompleteAPair)
{
    collect(drop(new Atom(100, 100, false)), 0);
    screen->clock += 0.1;
    collect(drop(new Coin(100, 100)), 1);
    collect(drop(new VorrickLeg(100, 100)), 1);
    EXPECT_EQ(count(titles(0), "teamplay"), "0");
    // Neither the coin nor the leg records a pick-up time, so neither can complete or start a
    // pair.
    EXPECT_EQ(screen->pPlayers[1]->lastPickupTime, 0.0);
}

TEST_F(TeamPlay, APlayerAloneNeverGetsIt)
{
    screen->pPlayers[1]->gotoState(PlayerData::NOT_JOINED);
    collect(drop(new Atom(100, 100, false)), 0);
    // No time passes between the two atoms, so only the lack of a second player keeps the award
    // away.
    collect(drop(new Atom(100, 100, false)), 0);
    EXPECT_EQ(count(titles(0), "teamplay"), "0");
}

TEST_F(TeamPlay, TheScreenKeepsTheLargestDistanceOnlyWhileBothPlay)
{
    screen->maxTeamDistance = 0.0;
    screen->frame();
    EXPECT_NEAR(screen->maxTeamDistance, 400.0, 1e-9);
    // Brings the ships to about 10 apart; a value that followed the current distance would drop,
    // but the stored one must stay at 400.
    screen->pPlayers[0]->pShip->x = 490;
    screen->frame();
    EXPECT_GE(screen->maxTeamDistance, 400.0 - 1e-9) << "the largest so far";

    screen->pPlayers[1]->gotoState(PlayerData::NOT_JOINED);
    // Set to zero so that any update during the frame would show.
    screen->maxTeamDistance = 0.0;
    screen->frame();
    EXPECT_EQ(screen->maxTeamDistance, 0.0);
}

}  // namespace
