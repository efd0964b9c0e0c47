/*
 * Gives thrown food a random starting velocity and moves it one frame at a time, from flight
 * through bounces to rest and removal.
 */
#include "game/pickups/food/ThrownFood.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/GameRandom.h"
#include "game/pickups/FloorBounce.h"
#include "platform/system/Random.h"

ThrownFood::ThrownFood(double x_, double y_)
{
    const double a = gameRandom::unit() * angles::TWO_PI;
    const double v = gameRandom::unit() * 10;
    x = x_;
    y = y_;
    vx = std::cos(a) * v;
    vy = std::sin(a) * v;
}

bool ThrownFood::fly(double gravity)
{
    if (framesLeft > 0 && --framesLeft == 0) bDead = 1;  // the frame still finishes
    x += vx;
    y += vy;
    if (y <= floorBounce::FLOOR_Y) {
        vy += gravity;
        return false;
    }
    if (std::abs(vy) >= floorBounce::REST_SPEED) {
        // A fall at 6 rebounds at 3 upward; sideways speed is kept.
        vy = -std::abs(vy) * floorBounce::KEPT;
        return false;
    }
    vx = vy = 0.0;
    // Set once on landing, to 10 to 59 frames.
    if (framesLeft == 0) framesLeft = platform::random() % 50 + 10;
    return true;
}
