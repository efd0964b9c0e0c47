// The enemy base: damage, rams, kill scores and the drop table, with a seeded generator.
#include <gtest/gtest.h>

#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/base/Enemy.h"
#include "game/pickups/food/RoastVorrick.h"
#include "game/pickups/food/VorrickLeg.h"
#include "game/pickups/loot/Coin.h"
#include "game/pickups/power/Atom.h"
#include "game/pickups/power/GiftBox.h"
#include "game/players/PlayerShip.h"
#include "game/weapons/PlayerShot.h"

namespace {

class EnemyBase : public EnemyTest {
protected:
    // The bare base class gets its image set by hand here. The enemy goes straight into the
    // screen's enemy layer, as a spawned one would.
    Enemy* makeEnemy(double x, double y)
    {
        auto* enemy = new Enemy();
        enemy->pSurface = game()->bmp_egg96;
        enemy->setPosition(x, y);
        screen->pEnemies->appendChild(enemy);
        return enemy;
    }
    // The generator's next values from the test's seed, which is then set again.
    static std::vector<i32> upcoming(int n)
    {
        // Draws from wherever the generator stands, so the caller has to seed it with SEED just
        // before. Seeding again afterwards makes the code under test draw these same values from
        // the first one on.
        std::vector<i32> values;
        for (int i = 0; i < n; ++i) values.push_back(platform::random());
        platform::seedRandom(SEED);
        return values;
    }
    // How many values were drawn since the seed, judged by the next one.
    static int drawsSinceSeed(const std::vector<i32>& values)
    {
        // The next value's place in the list equals the number of values already used: after 37
        // draws the next one is values[37], so 37 comes back. The probe itself uses up a value, so
        // it works once per seeding. More draws than the list is long give -1.
        const i32 next = platform::random();
        for (int i = 0; i < int(values.size()); ++i)
            if (values[size_t(i)] == next) return i;
        return -1;
    }
};

TEST_F(EnemyBase, DeathPaysTheKillerAndDropsByPriorityOncePerWave)
{
    struct Case {
        const char* what;
        i32 chance[5];
        i32 count[5];
        u8 droppedBefore[5];
        bool onScreen;
        i32 difficulty;
        i32 atoms, gifts, roasts, coins, legs;
        // A kind with chance 0, or one already out this wave, costs no draw; a kind that is tried
        // costs one. The dozen coins thus make 1 + 12 * 3 = 37, the three gift boxes 1 + 3 * 2 =
        // 7, and the single leg 1 + 4 = 5. In the coin row the leg also has chance 1 but never
        // appears, because the first kind that comes up ends the walk.
        int draws;  // the walk's, and each pick-up's own for its flight (and a gift box's colour)
        i32 score;
    } const cases[] = {
        {"off screen: paid, nothing drawn", {0, 0, 0, 30, 1}, {1, 1, 1, 12, 1}, {}, false, 0, 0, 0, 0, 0, 0, 0, 1000},
        {"coins by the dozen", {0, 0, 0, 1, 1}, {1, 1, 1, 12, 1}, {}, true, 0, 0, 0, 0, 12, 0, 37, 1000},
        {"a leg when nothing else comes up", {0, 0, 0, 0, 1}, {1, 1, 1, 1, 1}, {}, true, 0, 0, 0, 0, 0, 1, 5, 1000},
        {"atom already out: three gift boxes, a colour each", {1, 1, 0, 0, 0}, {1, 3, 1, 1, 1}, {1, 0, 0, 0, 0},
         true, 0, 0, 3, 0, 0, 0, 7, 1000},
        {"both out: nothing tried", {2, 1, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, true, 0, 0, 0, 0, 0, 0, 0,
         1000},
        {"roast bird of count 0 still closes its kind", {0, 0, 1, 0, 0}, {1, 1, 0, 1, 1}, {}, true, 0, 0, 0, 0, 0, 0,
         1, 1000},
        {"veteran killer: triple", {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {}, true, 1, 0, 0, 0, 0, 0, 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pick-ups and wave flags outlive a case, so both are set afresh before the counts below
        // can be exact.
        screen->pPickups->destroyChildren();
        for (int kind = 0; kind < 5; ++kind) screen->bDroppedThisWave[kind] = c.droppedBefore[kind];
        PlayerData* killer = screen->pPlayers[1];
        killer->score = 0;
        killer->difficulty = c.difficulty;
        // The other player gets the opposite difficulty, so a multiplier read from the wrong
        // player would show as 3000 instead of 1000, or the reverse.
        screen->pPlayers[0]->difficulty = 1 - c.difficulty;  // plays no part
        Enemy* enemy = makeEnemy(c.onScreen ? 320 : -200, 200);
        for (int kind = 0; kind < 5; ++kind) {
            enemy->dropChance[kind] = c.chance[kind];
            enemy->dropCount[kind] = c.count[kind];
        }
        // Seeding comes after the enemy is made and set up, so that only the draws made by its
        // death are counted.
        platform::seedRandom(SEED);
        const std::vector<i32> values = upcoming(64);

        enemy->die(1);
        EXPECT_TRUE(enemy->bDead);
        // This has to be the first check that touches the generator, since its probe draws a value
        // of its own.
        EXPECT_EQ(drawsSinceSeed(values), c.draws);
        EXPECT_EQ(countOf<Atom>(screen->pPickups), c.atoms);
        EXPECT_EQ(countOf<GiftBox>(screen->pPickups), c.gifts);
        EXPECT_EQ(countOf<RoastVorrick>(screen->pPickups), c.roasts);
        EXPECT_EQ(countOf<Coin>(screen->pPickups), c.coins);
        EXPECT_EQ(countOf<VorrickLeg>(screen->pPickups), c.legs);
        EXPECT_EQ(killer->score, c.score);
        // The kill count is not reset between cases, so it equals the case's index plus one.
        EXPECT_EQ(killer->killsThisWave, 1 + (&c - cases));
        EXPECT_FALSE(screen->bDroppedThisWave[Enemy::DROP_COIN]) << "coins are never limited";
        EXPECT_FALSE(screen->bDroppedThisWave[Enemy::DROP_LEG]);
        // Only the row with the roast bird meets this condition. Its count of 0 leaves no pick-up
        // behind, yet the kind is marked as dropped for the wave.
        if (c.chance[Enemy::DROP_ROAST] && c.onScreen) {
            EXPECT_TRUE(screen->bDroppedThisWave[Enemy::DROP_ROAST]);
        }
    }
}

TEST_F(EnemyBase, AtomAndGiftBoxDropOnlyOnceEachInAWave)
{
    for (int death = 0; death < 20; ++death) {
        Enemy* enemy = makeEnemy(320, 200);
        // The atom is tried first and may miss, but a gift box with chance 1 then comes up for
        // certain, so the first death cannot end empty. Once one of them is out, the walk passes
        // over it and later deaths can bring the other. The flags are not reset between deaths, so
        // neither comes twice in the 20.
        enemy->dropChance[Enemy::DROP_ATOM] = 2;
        enemy->dropChance[Enemy::DROP_GIFTBOX] = 1;
        enemy->die(0);
        if (death == 0) {
            EXPECT_EQ(count(screen->pPickups), 1) << "the first death always drops one of them";
        }
    }
    EXPECT_EQ(countOf<Atom>(screen->pPickups), 1);
    EXPECT_EQ(countOf<GiftBox>(screen->pPickups), 1);
}

TEST_F(EnemyBase, DamageShotsAndRams)
{
    Enemy* enemy = makeEnemy(320, 200);
    enemy->bInvulnerable = 1;
    enemy->takeDamage(1000, 0);
    EXPECT_EQ(enemy->hitPoints, 100);
    EXPECT_FALSE(enemy->bDead);

    enemy->bInvulnerable = 0;
    // A new enemy has 100 hit points, so 99 leaves exactly 1 and the next single point reaches the
    // limit of 0.
    enemy->takeDamage(99, 0);
    EXPECT_EQ(enemy->hitPoints, 1);
    EXPECT_FALSE(enemy->bDead);
    enemy->takeDamage(1, 0);
    EXPECT_TRUE(enemy->bDead) << "0 counts as dead";
    EXPECT_EQ(screen->pPlayers[0]->score, 1000);
    enemy->takeDamage(100, 0);
    EXPECT_EQ(screen->pPlayers[0]->score, 1000) << "a dead enemy takes no further damage";

    Enemy* rammed = makeEnemy(320, 200);
    // With 600 hit points the enemy survives the ram, which costs it 500, and the 100 left serve
    // the shot below: 100 - 40 = 60.
    rammed->hitPoints = 600;
    rammed->onRammed(screen->pPlayers[1]->pShip);
    EXPECT_EQ(rammed->hitPoints, 100);

    PlayerShot shot(1, 320, 200);
    shot.damage = 40;
    rammed->onShot(&shot);
    EXPECT_EQ(rammed->hitPoints, 60);
}

TEST_F(EnemyBase, TheDrawnPositionEasesHalfwayToTheMover)
{
    Enemy* enemy = makeEnemy(100, 100);
    // Only the drawn position moves; the mover stays at 100. Each frame halves the gap, so 60
    // becomes 80 and then 90. Halving these numbers is exact in a double, which allows the plain
    // comparisons.
    enemy->y -= 40;  // a knock-back
    enemy->frame();
    EXPECT_EQ(enemy->y, 80.0);
    enemy->frame();
    EXPECT_EQ(enemy->y, 90.0);
}

}  // namespace
