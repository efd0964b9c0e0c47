/*
 * Supplies the shot plans, sound and shot type that the base weapon's fire asks for. The level's
 * row selects a list of plans, and makeShot turns each plan into an accelerating shot. The tables
 * are constants with static storage, so the spans handed out stay valid for the whole run.
 */
#include "game/weapons/WeaponDefault.h"

#include <array>

#include "game/GameGlobal.h"
#include "game/weapons/ShotDefault.h"

namespace {

using Plan = Weapon::ShotPlan;

// With y growing downward, -90 degrees points up the screen. The L and R angles mirror each other
// around it: -99 and -81 both lean 9 degrees away.
constexpr double UP = Weapon::radians(-90);
constexpr double L99 = Weapon::radians(-99), R81 = Weapon::radians(-81);
constexpr double L96 = Weapon::radians(-96), R84 = Weapon::radians(-84);
constexpr double L108 = Weapon::radians(-108), R72 = Weapon::radians(-72);
constexpr double L135 = Weapon::radians(-135), R45 = Weapon::radians(-45);

// The fan of five from level 5 on, with the damages of its five shots.
constexpr std::array<Plan, 5> fan(i32 a, i32 b, i32 c, i32 d, i32 e)
{
    // The damages run centre, inner left, inner right, outer left, outer right, not from left to
    // right. So fan(100, 200, 200, 100, 100) strengthens the inner pair.
    return {{{0, -25, UP, a}, {-4, -22, L99, b}, {+4, -22, R81, c}, {-8, -20, L108, d}, {+8, -20, R72, e}}};
}

constexpr Plan LEVEL_0[] = {{0, -25, UP, 100}};
constexpr Plan LEVEL_1[] = {{-8, -20, UP, 100}, {+8, -20, UP, 100}};
constexpr Plan LEVEL_2[] = {{0, -25, UP, 100}, {-8, -20, UP, 100}, {+8, -20, UP, 100}};
constexpr Plan LEVEL_3[] = {{0, -25, UP, 100}, {-8, -20, L99, 100}, {+8, -20, R81, 100}};
constexpr Plan LEVEL_4[] = {{-3, -22, L96, 100}, {+3, -22, R84, 100}, {-8, -20, L108, 100}, {+8, -20, R72, 100}};
constexpr auto LEVEL_5 = fan(100, 100, 100, 100, 100);
constexpr auto LEVEL_6 = fan(200, 100, 100, 100, 100);
constexpr auto LEVEL_7 = fan(100, 200, 200, 100, 100);
constexpr auto LEVEL_8 = fan(200, 200, 200, 100, 100);
constexpr auto LEVELS_9_TO_19 = fan(200, 200, 200, 200, 200);
// Two shots at 45 degrees to either side join the five of the fan: 7 * 300 = 2100 nominal damage,
// against 5 * 200 = 1000 in the row before.
constexpr Plan MAX_POWER[] = {{0, -25, UP, 300},    {-4, -22, L99, 300},  {+4, -22, R81, 300}, {-8, -20, L108, 300},
                              {+8, -20, R72, 300},  {-12, 0, L135, 300},  {+12, 0, R45, 300}};

// The position in this list is the row number from rowFor, so the order matters. A list that is
// too short would still compile, leaving empty spans at the end that fire nothing.
constexpr std::span<const Plan> TABLE[Weapon::ROWS] = {
    LEVEL_0, LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6, LEVEL_7, LEVEL_8, LEVELS_9_TO_19, MAX_POWER,
};

}  // namespace

WeaponDefault::WeaponDefault(i32 playerIndex_) : Weapon(playerIndex_, INTERVAL) {}

std::span<const Weapon::ShotPlan> WeaponDefault::row(i32 index) const
{
    // There is no bounds check here; the index has to come from rowFor.
    return TABLE[index];
}

ResourceHandle* WeaponDefault::sound() const
{
    return gameGlobal()->wav_weaponDefault;
}

PlayerShot* WeaponDefault::makeShot(double x, double y, const ShotPlan& plan) const
{
    return new ShotDefault(playerIndex, x, y, plan.angle, plan.damage);
}
