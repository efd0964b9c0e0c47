/*
 * Fixes a bolt's picture and velocity once from its angle, then moves it in a straight line until
 * it is off the screen on either axis.
 */
#include "game/enemies/shots/ZigzagPurple.h"

#include <cmath>

#include "game/GameGlobal.h"
#include "game/enemies/shots/VeteranBonus.h"
#include "game/resources/RotationStrip.h"

ZigzagPurple::ZigzagPurple(double x_, double y_, double angle, double speed)
{
    x = x_;
    y = y_;
    // Comes before the velocity lines so that both components carry the bonus.
    speed = veteranBonus::boosted(speed, VETERAN_BONUS);
    pSurface = surfaceForAngle(angle, gameGlobal()->bmp_zigzagPurple);
    vx = std::cos(angle) * speed;
    vy = std::sin(angle) * speed;
}

void ZigzagPurple::frame()
{
    x += vx;
    y += vy;
    if (!isOnScreenX() || !isOnScreenY()) bDead = 1;
    Sprite::frame();
}
