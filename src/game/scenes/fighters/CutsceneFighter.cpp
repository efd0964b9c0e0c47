#include "game/scenes/fighters/CutsceneFighter.h"

#include <cmath>
#include <numbers>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/resources/RotationStrip.h"
#include "game/resources/SurfaceChain.h"

namespace {

// Below this the mover stands (or waits), and the fighter keeps pointing where it last flew.
constexpr double STANDING_MOTION = 0.1;
// The flames burn down from the exhausts: nose up, just below the wings' trailing edges.
constexpr double EXHAUST_BEHIND = 10.0;
constexpr double EXHAUST_SIDE = 10.0;

}  // namespace

CutsceneFighter::CutsceneFighter() : heading(-angles::HALF_PI)
{
    setFlamePower(2);
    mover.speed = 4.0;
}

void CutsceneFighter::setFlamePower(i32 power)
{
    for (EngineFlame& flame : flames) flame.power = power;
}

void CutsceneFighter::startAt(double x_, double y_)
{
    mover.setPosition(x_, y_);
}

void CutsceneFighter::waitFor(double seconds)
{
    mover.addWaypointSimple(seconds);
}

void CutsceneFighter::flyTo(double x_, double y_)
{
    flyTo(x_, y_, PathMover::UNSET, PathMover::UNSET, 0.0, 0.0);
}

void CutsceneFighter::flyTo(double x_, double y_, double tanInX, double tanInY, double tanOutX, double tanOutY)
{
    mover.addWaypoint(x_, y_, tanInX, tanInY, tanOutX, tanOutY, 0);
}

void CutsceneFighter::exhaustPoint(i32 which, double x, double y, double angle, double& px, double& py)
{
    const double side = which == 0 ? EXHAUST_SIDE : -EXHAUST_SIDE;
    px = x - EXHAUST_BEHIND * std::cos(angle) - side * std::sin(angle);
    py = y - 1.0 - EXHAUST_BEHIND * std::sin(angle) + side * std::cos(angle);
}

void CutsceneFighter::frame()
{
    mover.update();
    if (std::fabs(mover.vx) + std::fabs(mover.vy) >= STANDING_MOTION) heading = std::atan2(mover.vy, mover.vx);

    const i32 image = angleToFrame(heading, DIRECTIONS);
    pSurface = gameGlobal()->bmp_fighter360->getSurf(image);
    Enemy::frame();

    // The flames sit at the exhausts of the image drawn, not of the exact heading.
    const double imageAngle = image * (std::numbers::pi / 16.0) - std::numbers::pi / 2.0;
    for (i32 i = 0; i < FLAME_COUNT; ++i) {
        exhaustPoint(i, x, y, imageAngle, flames[i].x, flames[i].y);
        flames[i].frame();
    }
    Sprite::frame();
}
