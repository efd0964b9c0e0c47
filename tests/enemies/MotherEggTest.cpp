// The mother egg: its cracks, the rings of shots and of escorts, leaving, and the end bonus.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/resources/SurfaceChain.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/enemies/eggs/MotherEgg.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/pickups/power/Atom.h"

namespace {

class MotherEggTest : public EnemyTest {
protected:
    MotherEgg* makeEgg()
    {
        auto* egg = new MotherEgg();
        screen->pEnemies->appendChild(egg);
        return egg;
    }
    // The egg and its birds share the enemy layer; the class test leaves the egg out of the count.
    i32 escorts() const { return countOf<VorrickBasic>(screen->pEnemies); }
};

TEST_F(MotherEggTest, RingsHoldExactlyFourEightAndSixteenShots)
{
    MotherEgg* egg = makeEgg();
    // The count is a full turn divided by the step: a half pi gives 4, a quarter pi 8 and an
    // eighth pi 16. Adding up steps in floating point could produce a second shot at the starting
    // angle, and the exact counts would catch that.
    struct Case {
        double step;
        i32 shots;
    } const cases[] = {{angles::HALF_PI, 4}, {angles::QUARTER_PI, 8}, {angles::EIGHTH_PI, 16}};
    for (const Case& c : cases) {
        screen->pEnemyShots->destroyChildren();
        egg->fireRing(c.step);
        EXPECT_EQ(countOf<ZigzagPurple>(screen->pEnemyShots), c.shots);
    }
}

TEST_F(MotherEggTest, EscortRingsHoldFiveNineAndSevenBirds)
{
    MotherEgg* egg = makeEgg();
    // The rings are released one after another without clearing the layer, so the counts add up.
    // Ring C goes first so that the first bird in the layer, examined below, belongs to it.
    egg->releaseRingC();
    EXPECT_EQ(escorts(), 5);
    egg->releaseRingB();
    EXPECT_EQ(escorts(), 5 + 9);
    egg->releaseRingA();
    EXPECT_EQ(escorts(), 5 + 9 + 7);
    auto* escort = first<VorrickBasic>(screen->pEnemies);
    EXPECT_EQ(escort->eggChance, 500);
    EXPECT_EQ(escort->mover.waypointCount(), 3u) << "its own delay, its ring place and the long hold";
    EXPECT_EQ(escort->mover.waypoints[1].x, 420.0) << "ring C starts at angle 0";
}

TEST_F(MotherEggTest, CracksRefillTheHitPointsAndTheLastOneSetsItRoaming)
{
    screen->system = 10;
    MotherEgg* egg = makeEgg();
    egg->hitPoints = 100;
    // The hit takes the hit points from 100 to -50, and the crack then adds 10000 to that. The
    // damage beyond zero is carried over, so 9950 remain and not a full 10000.
    egg->takeDamage(150, 0);
    EXPECT_EQ(egg->stage, 1);
    EXPECT_EQ(egg->hitPoints, 9950);
    EXPECT_EQ(countOf<Atom>(screen->pPickups), 1);
    EXPECT_EQ(escorts(), 5);
    EXPECT_EQ(egg->pSurface, game()->bmp_motherEgg->getSurf(1));

    // In system 10 it takes 145000 in all before it dies.
    egg->bDead = 1;
    screen->pEnemies->destroyChildren();
    screen->pPickups->destroyChildren();
    egg = makeEgg();
    i32 absorbed = 0;
    // Totals after each crack, with nothing cleared in between. The first, third and fifth cracks
    // release birds: 5, then 14 (rings of 9 and 5), then 21 (all three rings). The second, fourth
    // and sixth add none.
    const i32 expectedEscorts[] = {5, 5, 19, 19, 40, 40};
    size_t queued = 0;
    for (i32 stage = 0; stage < 6; ++stage) {
        // Taken anew before each hit, so after the loop it holds the queue's length just before
        // the sixth crack.
        queued = egg->mover.waypointCount();
        // Each hit takes exactly what is left, so no excess carries over and the sum of these
        // amounts is the egg's whole endurance. The seventh and killing portion is added after the
        // loop.
        absorbed += egg->hitPoints;
        egg->takeDamage(egg->hitPoints, 0);
        EXPECT_EQ(egg->stage, stage + 1);
        EXPECT_EQ(escorts(), expectedEscorts[stage]);
    }
    EXPECT_EQ(egg->mover.waypointCount(), queued + 1) << "the sixth crack queues a roaming point";
    EXPECT_EQ(countOf<Atom>(screen->pPickups), 6);
    absorbed += egg->hitPoints;
    egg->takeDamage(egg->hitPoints, 0);
    EXPECT_TRUE(egg->bDead);
    EXPECT_EQ(absorbed, 145000);
    EXPECT_EQ(countOf<Atom>(screen->pPickups), 6) << "the killing hit cracks nothing";
}

TEST_F(MotherEggTest, InSystemThreeItLeavesAfterTwoCracksWithoutDying)
{
    screen->system = 3;
    MotherEgg* egg = makeEgg();
    egg->takeDamage(10000, 0);
    EXPECT_EQ(egg->stage, 1);
    // The first crack leaves the arrival under way. The second one below switches to leaving
    // without the egg ever having reached its hanging state.
    EXPECT_EQ(egg->state, MotherEgg::HANGING - 1) << "still arriving";
    egg->takeDamage(10000, 0);
    EXPECT_EQ(egg->stage, 2);
    EXPECT_EQ(egg->state, MotherEgg::LEAVING);
    EXPECT_TRUE(egg->bInvulnerable);
    const i32 score = screen->pPlayers[0]->score;
    // Being invulnerable blocks the damage and the death, but not the 100 points for the hit.
    egg->takeDamage(1000000, 0);
    EXPECT_FALSE(egg->bDead);
    EXPECT_EQ(screen->pPlayers[0]->score, score + 100) << "a hit pays while it leaves";
    // The limit keeps a leaving egg that never gets out from hanging the test. The check after the
    // loop tells the two endings apart.
    for (int i = 0; i < 2000 && !egg->bDead; ++i) egg->frame();
    EXPECT_TRUE(egg->bDead);
    EXPECT_EQ(egg->mover.y, -100.0);
    EXPECT_EQ(screen->pPlayers[0]->score, score + 100) << "gone off the top unpaid";
}

TEST_F(MotherEggTest, ItFiresRingsOnMultiplesOfFiftyAndAimedBurstsLate)
{
    MotherEgg* egg = makeEgg();
    // The egg times its fire by the engine's global frame counter, which its own frame() does not
    // advance here, so the test sets the counter before each call.
    qel->frameCount = 49;
    egg->frame();
    EXPECT_EQ(count(screen->pEnemyShots), 0);
    qel->frameCount = 50;
    egg->frame();
    EXPECT_EQ(count(screen->pEnemyShots), 4);

    // From here on the aimed bursts take the place of the ring: frame 100 is a multiple of 50 too,
    // yet with no player in play nothing is fired.
    egg->stage = 5;
    screen->pEnemyShots->destroyChildren();
    qel->frameCount = 100;
    egg->frame();
    EXPECT_EQ(count(screen->pEnemyShots), 0) << "nobody to aim at";
    play(0, 320, 400);
    // Covers one whole period of 50. The shots fall on frames 100, 104 and so on to 124, which
    // makes 7; frames 125 to 149 are the pause.
    for (i32 f = 100; f < 150; ++f) {
        qel->frameCount = f;
        egg->frame();
    }
    EXPECT_EQ(count(screen->pEnemyShots), 7) << "every fourth frame of the 25 on, none in the 25 off";
}

TEST_F(MotherEggTest, TheEndBonusPaysEveryPlayingPlayerAndNeverTakesScoreAway)
{
    // Each life is worth 25000 and each missile 10000: 3 * 25000 + 2 * 10000 = 95000. Negative
    // lives count as none, so -2 lives and one missile still pay 10000 instead of lowering the
    // score. A set marker or a player not in play gets nothing.
    struct Case {
        i32 lives, missiles, marker;
        bool playing;
        i32 bonus;
    } const cases[] = {{3, 2, 0, true, 95000}, {0, 1, 0, true, 10000}, {-2, 1, 0, true, 10000},
                       {3, 2, 1, true, 0},     {3, 2, 0, false, 0}};
    for (const Case& c : cases) {
        // States last from one case to the next, so everybody is taken out first; otherwise the
        // last case would find player 1 still playing.
        for (PlayerData* player : screen->pPlayers) player->gotoState(PlayerData::NOT_JOINED);
        PlayerData* other = play(0);
        PlayerData* player = screen->pPlayers[1];
        if (c.playing) play(1);
        player->score = 0;
        other->score = 0;
        player->lives = c.lives;
        player->missiles = c.missiles;
        player->bScoreMarker = c.marker;
        // With no lives and no missiles the killer earns no end bonus, so his score shows the kill
        // alone.
        other->lives = 0;
        other->missiles = 0;
        screen->bFirstKillOpen = 0;
        MotherEgg* egg = makeEgg();
        egg->die(0);
        EXPECT_EQ(player->score, c.bonus) << c.lives << " lives, " << c.missiles << " missiles";
        EXPECT_EQ(other->score, 250000) << "the killer gets the kill";
    }
}

}  // namespace
