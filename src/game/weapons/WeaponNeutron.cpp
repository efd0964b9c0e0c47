/*
 * Supplies plans, sound and shot type for the zigzag weapon; the base class picks the row and
 * calls makeShot for each of its plans. Higher levels raise the damage more than the number of
 * shots, and the headings stay within a few degrees of straight up.
 */
#include "game/weapons/WeaponNeutron.h"

#include "game/GameGlobal.h"
#include "game/weapons/ShotNeutron.h"

namespace {

using Plan = Weapon::ShotPlan;

constexpr double UP = Weapon::radians(-90);
// Slight splits: -90 degrees minus (left) or plus (right) 180 / n degrees.
constexpr double left(double n) { return Weapon::radians(-90 - 180 / n); }
constexpr double right(double n) { return Weapon::radians(-90 + 180 / n); }

constexpr Plan LEVEL_0[] = {{0, -20, UP, 100}};
constexpr Plan LEVEL_1[] = {{-10, -8, UP, 100}, {+10, -8, UP, 100}};
constexpr Plan LEVEL_2[] = {{-10, -8, UP, 100}, {+10, -8, UP, 100}, {0, -20, UP, 100}};
constexpr Plan LEVEL_3[] = {{-10, -8, UP, 100}, {+10, -8, UP, 100}, {0, -20, UP, 200}};
// One shot fewer than the level before, yet more damage: 2 * 250 = 500 against 100 + 100 + 200 =
// 400.
constexpr Plan LEVEL_4[] = {{-10, -8, UP, 250}, {+10, -8, UP, 250}};
constexpr Plan LEVEL_5[] = {{-10, -8, UP, 200}, {+10, -8, UP, 200}, {0, -20, UP, 200}};
constexpr Plan LEVEL_6[] = {{-20, +5, left(128), 150}, {+20, +5, right(128), 150}, {0, -20, UP, 400}};
constexpr Plan LEVEL_7[] = {{-20, +5, left(128), 200}, {+20, +5, right(128), 200}, {0, -20, UP, 400}};
// The strength sits in the inner pair and the centre: 2 * 50 + 2 * 250 + 300 = 900, against 800 at
// level 7.
constexpr Plan LEVEL_8[] = {{-20, +5, left(96), 50}, {+20, +5, right(96), 50}, {-10, -8, left(150), 250},
                            {+10, -8, right(150), 250}, {0, -20, UP, 300}};
constexpr Plan LEVELS_9_TO_19[] = {{-20, +5, left(96), 100}, {+20, +5, right(96), 100}, {-10, -8, left(150), 250},
                                   {+10, -8, right(150), 250}, {0, -20, UP, 400}};
// The splits are widest here, 5.625 degrees for the outer pair and 2.8125 for the inner, and the
// nominal total is 800 + 600 + 800 = 2200.
constexpr Plan MAX_POWER[] = {{-20, +5, left(32), 400}, {+20, +5, right(32), 400}, {-10, -8, left(64), 300},
                              {+10, -8, right(64), 300}, {0, -20, UP, 800}};

constexpr std::span<const Plan> TABLE[Weapon::ROWS] = {
    LEVEL_0, LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6, LEVEL_7, LEVEL_8, LEVELS_9_TO_19, MAX_POWER,
};

}  // namespace

WeaponNeutron::WeaponNeutron(i32 playerIndex_) : Weapon(playerIndex_, INTERVAL) {}

std::span<const Weapon::ShotPlan> WeaponNeutron::row(i32 index) const
{
    // The index is used unchecked and must lie within 0 to ROWS - 1, as rowFor guarantees.
    return TABLE[index];
}

ResourceHandle* WeaponNeutron::sound() const
{
    return gameGlobal()->wav_weaponNeutron;
}

PlayerShot* WeaponNeutron::makeShot(double x, double y, const ShotPlan& plan) const
{
    return new ShotNeutron(playerIndex, x, y, plan.angle, plan.damage);
}
