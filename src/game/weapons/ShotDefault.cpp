/*
 * Moves a shot along a fixed angle at growing speed and leaves drawing, leaving the screen and
 * hits to the base frame.
 */
#include "game/weapons/ShotDefault.h"

#include <cmath>

#include "game/GameGlobal.h"
#include "game/resources/RotationStrip.h"

namespace {

constexpr i32 DOUBLE_CRYSTAL_FROM = 200;

}  // namespace

ShotDefault::ShotDefault(i32 playerIndex_, double x_, double y_, double angle_, i32 nominalDamage)
    : PlayerShot(playerIndex_, x_, y_), angle(angle_)
{
    damage = nominalDamage / difficultyDivisor(playerIndex);
    GameGlobal* g = gameGlobal();
    // The picture follows the nominal damage, so a higher difficulty divides the harm but does not
    // change the look.
    pSurface = surfaceForAngle(angle, nominalDamage >= DOUBLE_CRYSTAL_FROM ? g->bmp_crystalDouble : g->bmp_crystal);
}

void ShotDefault::frame()
{
    // Speed grows before the move, so the first three frames cover 1, 2 and 3 units, 6 in total.
    speed += 1.0;
    x += std::cos(angle) * speed;
    y += std::sin(angle) * speed;
    PlayerShot::frame();
}
