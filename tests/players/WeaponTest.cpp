// Every weapon's pattern at every power level, the fire interval, and the power-up bonuses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayersFixture.h"
#include "game/weapons/ShotDefault.h"
#include "game/weapons/ShotLaser.h"
#include "game/weapons/ShotNeutron.h"
#include "game/weapons/Weapon.h"

namespace {

// One expected shot: dx and dy are offsets from the ship's position, with y growing downwards, so
// -25 starts above it. nominal is the damage before rookieDamage applies the weapon's factor.
struct ExpectedShot {
    i32 dx, dy;
    double angle;  // radians as the tables store them
    i32 nominal;
};

// The single-precision headings the tables use, as printed.
constexpr double UP = -1.570796, L99 = -1.727876, R81 = -1.413717, L108 = -1.884956, R72 = -1.256637;
// Negative angles point up the screen: UP is -90 degrees, -1.675516 is -96 and -2.356194 is -135.
constexpr double L96 = -1.675516, R84 = -1.466077, L135 = -2.356194, R45 = -0.7853982;
// These lie a fraction of pi either side of UP: N96L is -1.570796 - pi/96 = -1.603521, and N96R is
// as far to the right. A smaller divisor spreads wider, so N32L leans more than N150L.
constexpr double N96L = -1.603521, N96R = -1.538071, N150L = -1.591740, N150R = -1.549852;
constexpr double N128L = -1.595340, N128R = -1.546253, N32L = -1.668971, N32R = -1.472622;
constexpr double N64L = -1.619884, N64R = -1.521709;

// Damages run centre first, then outwards in left and right pairs. The order matters because shots
// are compared by index: fan5(200, 100, 100, 100, 100) strengthens the centre shot alone.
std::vector<ExpectedShot> fan5(i32 a, i32 b, i32 c, i32 d, i32 e)
{
    return {{0, -25, UP, a}, {-4, -22, L99, b}, {+4, -22, R81, c}, {-8, -20, L108, d}, {+8, -20, R72, e}};
}

// Side beams come first, 10 below the ship's position and heading straight up, then whatever rest
// adds. Without rest, as at level 7, the beams are the whole pattern.
std::vector<ExpectedShot> laser(std::vector<std::pair<i32, i32>> sides, std::vector<ExpectedShot> rest = {})
{
    std::vector<ExpectedShot> shots;
    for (auto [dx, nominal] : sides) shots.push_back({dx, +10, UP, nominal});
    shots.insert(shots.end(), rest.begin(), rest.end());
    return shots;
}

// levels holds sample levels that must give the same shots, such as 9, 14 and 19 for weapon 0.
// weapon also picks the factor in rookieDamage, so it must be 0 to 2.
struct PatternCase {
    i32 weapon;
    std::vector<i32> levels;
    std::vector<ExpectedShot> shots;
};

std::vector<PatternCase> patterns()
{
    // At maximum power the fan deals 300 per shot and two diagonal shots start level with the
    // ship. They go last to match the firing order, making seven.
    std::vector<ExpectedShot> maxDefault = fan5(300, 300, 300, 300, 300);
    maxDefault.push_back({-12, 0, L135, 300});
    maxDefault.push_back({+12, 0, R45, 300});
    return {
        {0, {0}, {{0, -25, UP, 100}}},
        {0, {1}, {{-8, -20, UP, 100}, {+8, -20, UP, 100}}},
        {0, {2}, {{0, -25, UP, 100}, {-8, -20, UP, 100}, {+8, -20, UP, 100}}},
        {0, {3}, {{0, -25, UP, 100}, {-8, -20, L99, 100}, {+8, -20, R81, 100}}},
        {0, {4}, {{-3, -22, L96, 100}, {+3, -22, R84, 100}, {-8, -20, L108, 100}, {+8, -20, R72, 100}}},
        {0, {5}, fan5(100, 100, 100, 100, 100)},
        {0, {6}, fan5(200, 100, 100, 100, 100)},
        {0, {7}, fan5(100, 200, 200, 100, 100)},
        {0, {8}, fan5(200, 200, 200, 100, 100)},
        {0, {9, 14, 19}, fan5(200, 200, 200, 200, 200)},
        {0, {20, 35}, maxDefault},

        {1, {0}, {{0, -20, UP, 100}}},
        {1, {1}, {{-10, -8, UP, 100}, {+10, -8, UP, 100}}},
        {1, {2}, {{-10, -8, UP, 100}, {+10, -8, UP, 100}, {0, -20, UP, 100}}},
        {1, {3}, {{-10, -8, UP, 100}, {+10, -8, UP, 100}, {0, -20, UP, 200}}},
        {1, {4}, {{-10, -8, UP, 250}, {+10, -8, UP, 250}}},
        {1, {5}, {{-10, -8, UP, 200}, {+10, -8, UP, 200}, {0, -20, UP, 200}}},
        {1, {6}, {{-20, 5, N128L, 150}, {20, 5, N128R, 150}, {0, -20, UP, 400}}},
        {1, {7}, {{-20, 5, N128L, 200}, {20, 5, N128R, 200}, {0, -20, UP, 400}}},
        {1, {8}, {{-20, 5, N96L, 50}, {20, 5, N96R, 50}, {-10, -8, N150L, 250}, {10, -8, N150R, 250}, {0, -20, UP, 300}}},
        {1,
         {9, 19},
         {{-20, 5, N96L, 100}, {20, 5, N96R, 100}, {-10, -8, N150L, 250}, {10, -8, N150R, 250}, {0, -20, UP, 400}}},
        {1,
         {20, 21},
         {{-20, 5, N32L, 400}, {20, 5, N32R, 400}, {-10, -8, N64L, 300}, {10, -8, N64R, 300}, {0, -20, UP, 800}}},

        {2, {0}, {{0, -15, UP, 100}}},
        {2, {1}, {{-8, -8, UP, 100}, {+8, -8, UP, 100}}},
        {2, {2}, laser({{-12, 100}, {12, 100}}, {{0, -20, UP, 100}})},
        {2, {3}, laser({{-12, 100}, {12, 100}}, {{0, -20, UP, 200}})},
        {2, {4}, laser({{-12, 200}, {12, 200}}, {{0, -20, UP, 100}})},
        {2, {5}, laser({{-12, 200}, {12, 200}}, {{0, -20, UP, 200}})},
        {2, {6}, laser({{-12, 150}, {12, 150}}, {{0, -20, UP, 400}})},
        {2, {7}, laser({{-12, 400}, {12, 400}})},
        {2, {8}, laser({{-12, 400}, {12, 400}}, {{0, -20, UP, 100}})},
        {2, {9, 19}, laser({{-12, 400}, {12, 400}}, {{0, -20, UP, 200}})},
        {2, {20, 40}, laser({{-14, 800}, {14, 800}}, {{0, -20, UP, 800}})},
    };
}

using Weapons = PlayersTest;

// A shot's start, heading and real damage (as a rookie does it), whatever its class.
struct MadeShot {
    double x, y, angle;
    i32 damage;
};

// The node must be one of these three shot classes. A laser reports UP instead of an angle of its
// own, so the rows for weapon 2 have to use UP as well.
MadeShot describe(const BasicLink* node)
{
    if (auto* s = dynamic_cast<const ShotDefault*>(node)) return {s->x, s->y, s->angle, s->damage};
    if (auto* s = dynamic_cast<const ShotNeutron*>(node)) return {s->x, s->y, s->angle, s->damage};
    auto* s = dynamic_cast<const ShotLaser*>(node);
    return {s->x, s->y, UP, s->damage};
}

// The cast drops the fraction: for weapon 1 a nominal 250 gives 312.5 and so 312, and 50 gives 62.
// For weapon 2 a nominal 100 gives 80.
i32 rookieDamage(i32 weapon, i32 nominal)
{
    const double factor[] = {1.0, 1.25, 0.8};
    return i32(nominal * factor[weapon]);
}

TEST_F(Weapons, EachLevelFiresItsPatternFromTheShip)
{
    game()->settings.difficulty = 0;
    GameContext fresh;  // its players take the difficulty above
    game()->pGameContext = &fresh;
    PlayerData* p = fresh.pPlayers[0];
    p->pShip->x = 300.0;
    p->pShip->y = 300.0;
    for (const PatternCase& c : patterns()) {
        for (i32 level : c.levels) {
            Weapon* weapon = p->weapons[c.weapon];
            // The level is set directly and fire() is called without asking canFire(), so the
            // clock need not move between levels.
            weapon->level = level;
            weapon->fire();
            std::vector<MadeShot> made;
            // The values are copied out before the shots are destroyed. Emptying the list then
            // keeps this level's shots out of the next level's count.
            for (BasicLink* node = fresh.pPlayerShots->firstChild; node; node = node->next) made.push_back(describe(node));
            fresh.pPlayerShots->destroyChildren();

            // A wrong count has to stop the test here, since the loop below indexes c.shots by the
            // number of shots made.
            ASSERT_EQ(made.size(), c.shots.size()) << "weapon " << c.weapon << " level " << level;
            for (size_t i = 0; i < made.size(); ++i) {
                const ExpectedShot& e = c.shots[i];
                EXPECT_EQ(made[i].x, 300.0 + e.dx) << c.weapon << "/" << level << " shot " << i;
                EXPECT_EQ(made[i].y, 300.0 + e.dy) << c.weapon << "/" << level << " shot " << i;
                // The headings are written to about six decimals, so rounding alone can put them
                // up to 5e-7 away from the stored value.
                EXPECT_NEAR(made[i].angle, e.angle, 5e-7) << c.weapon << "/" << level << " shot " << i;
                EXPECT_EQ(made[i].damage, rookieDamage(c.weapon, e.nominal)) << c.weapon << "/" << level << " shot " << i;
            }
        }
    }
    // fresh is destroyed at the end of this test, so the global pointer must go back to the
    // fixture's screen first.
    game()->pGameContext = screen;
}

TEST_F(Weapons, FireOnlyOnceTheirIntervalHasRunOut)
{
    const double intervals[] = {0.15, 0.19, 0.11};
    for (i32 index = 0; index < PlayerData::MAXWEAPONS; ++index) {
        Weapon* weapon = player(0)->weapons[index];
        // Going back to 10.0 for each weapon also shows that the intervals are separate: weapon 1
        // may fire now although weapon 0 has to wait until 10.15.
        screen->clock = 10.0;
        EXPECT_TRUE(weapon->canFire());
        weapon->fire();
        EXPECT_DOUBLE_EQ(weapon->nextFireTime, 10.0 + intervals[index]);
        // For weapon 0 this is 10.135, still short of 10.15.
        screen->clock = 10.0 + intervals[index] * 0.9;
        EXPECT_FALSE(weapon->canFire()) << index;
        screen->clock = 10.0 + intervals[index];
        EXPECT_TRUE(weapon->canFire()) << "at the time itself";
    }
}

TEST_F(Weapons, PowerUpsPayFirepowerExceptWhenCrossingToMaximumPower)
{
    struct Case {
        i32 from, n;
        std::string paid;
    };
    // Reaching level 20 from below pays the flat 100000, even when a pick-up jumps past it (15 +
    // 10 = 25). Otherwise the pay is 1000 times the new level: 25 + 2 gives 27000.
    for (const Case& c : {Case{0, 1, "firepower 1000"}, Case{19, 1, "max power! 100000"}, Case{20, 1, "firepower 21000"},
                          Case{15, 10, "max power! 100000"}, Case{25, 2, "firepower 27000"}}) {
        Weapon* weapon = player(0)->weapons[1];
        weapon->level = c.from;
        weapon->powerUp(c.n);
        EXPECT_EQ(weapon->level, c.from + c.n);
        ASSERT_FALSE(awards(0).empty());
        EXPECT_EQ(awards(0).back(), c.paid) << c.from << " + " << c.n;
    }
    // One player goes through all five cases, so the payments add up, to 249000.
    EXPECT_EQ(player(0)->score, 1000 + 100000 + 21000 + 100000 + 27000) << "each pop-up has paid";
}

TEST_F(Weapons, ALostShipAtLevel21LeavesTheSharedRow)
{
    play(0);
    Weapon* weapon = player(0)->pWeapon;
    weapon->level = 21;
    player(0)->shipDestroyed();
    // Level 10 uses the same row as level 9, so the ship keeps that pattern. The comparison with
    // level 8 shows that rowFor does tell levels apart.
    EXPECT_EQ(weapon->level, 10);
    EXPECT_EQ(Weapon::rowFor(weapon->level), Weapon::rowFor(9));
    EXPECT_NE(Weapon::rowFor(8), Weapon::rowFor(9));
}

}  // namespace
