/*
 * Supplies plans, sound and shot type for the beam weapon, while the base class walks the row and
 * calls makeShot for each plan. As the beams do not travel, plans differ just in start offset and
 * nominal damage, and that damage also decides the beam's skin.
 */
#include "game/weapons/WeaponLaser.h"

#include "game/GameGlobal.h"
#include "game/weapons/ShotLaser.h"

namespace {

using Plan = Weapon::ShotPlan;

// Laser shots do not fly; they all carry the upward heading.
constexpr double UP = Weapon::radians(-90);

constexpr Plan LEVEL_0[] = {{0, -15, UP, 100}};
constexpr Plan LEVEL_1[] = {{-8, -8, UP, 100}, {+8, -8, UP, 100}};
// Offsets are relative to the ship with y down: the side beams start 10 below its position and the
// middle one 20 above.
constexpr Plan LEVEL_2[] = {{-12, +10, UP, 100}, {+12, +10, UP, 100}, {0, -20, UP, 100}};
constexpr Plan LEVEL_3[] = {{-12, +10, UP, 100}, {+12, +10, UP, 100}, {0, -20, UP, 200}};
constexpr Plan LEVEL_4[] = {{-12, +10, UP, 200}, {+12, +10, UP, 200}, {0, -20, UP, 100}};
constexpr Plan LEVEL_5[] = {{-12, +10, UP, 200}, {+12, +10, UP, 200}, {0, -20, UP, 200}};
// The total rises from 600 to 700, but it moves to the middle: the side beams drop to 150, below
// the 200 that selects skin 1, while the middle one reaches skin 2.
constexpr Plan LEVEL_6[] = {{-12, +10, UP, 150}, {+12, +10, UP, 150}, {0, -20, UP, 400}};
constexpr Plan LEVEL_7[] = {{-12, +10, UP, 400}, {+12, +10, UP, 400}};
constexpr Plan LEVEL_8[] = {{-12, +10, UP, 400}, {+12, +10, UP, 400}, {0, -20, UP, 100}};
constexpr Plan LEVELS_9_TO_19[] = {{-12, +10, UP, 400}, {+12, +10, UP, 400}, {0, -20, UP, 200}};
constexpr Plan MAX_POWER[] = {{-14, +10, UP, 800}, {+14, +10, UP, 800}, {0, -20, UP, 800}};

// Entries follow the row numbers of rowFor; inserting one in the middle would shift the power of
// the levels after it.
constexpr std::span<const Plan> TABLE[Weapon::ROWS] = {
    LEVEL_0, LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6, LEVEL_7, LEVEL_8, LEVELS_9_TO_19, MAX_POWER,
};

}  // namespace

WeaponLaser::WeaponLaser(i32 playerIndex_) : Weapon(playerIndex_, INTERVAL) {}

std::span<const Weapon::ShotPlan> WeaponLaser::row(i32 index) const
{
    return TABLE[index];
}

ResourceHandle* WeaponLaser::sound() const
{
    return gameGlobal()->wav_weaponLaser;
}

PlayerShot* WeaponLaser::makeShot(double x, double y, const ShotPlan& plan) const
{
    return new ShotLaser(playerIndex, x, y, plan.angle, plan.damage);
}
