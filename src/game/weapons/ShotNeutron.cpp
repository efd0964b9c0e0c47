/*
 * Flies a shot at constant speed along its angle, then hands over to the base frame for drawing,
 * the off-screen test and hits.
 */
#include "game/weapons/ShotNeutron.h"

#include <cmath>

#include "game/GameGlobal.h"

namespace {

constexpr double DAMAGE_FACTOR = 1.25;
constexpr i32 ZIGZAG_FROM = 200;
constexpr i32 BIG_ZIGZAG_FROM = 400;

}  // namespace

ShotNeutron::ShotNeutron(i32 playerIndex_, double x_, double y_, double angle_, i32 nominalDamage)
    : PlayerShot(playerIndex_, x_, y_), angle(angle_)
{
    // Fractions are dropped twice, after the factor and in the division: nominal 150 gives 187,
    // then 93 with a divisor of 2.
    damage = i32(nominalDamage * DAMAGE_FACTOR) / difficultyDivisor(playerIndex);
    GameGlobal* g = gameGlobal();
    pSurface = nominalDamage >= BIG_ZIGZAG_FROM ? g->bmp_zigzagBig
               : nominalDamage >= ZIGZAG_FROM   ? g->bmp_zigzag
                                                : g->bmp_zigzagSmall;
}

void ShotNeutron::frame()
{
    x += std::cos(angle) * SPEED;
    y += std::sin(angle) * SPEED;
    PlayerShot::frame();
}
