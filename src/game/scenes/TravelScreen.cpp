/*
 * Moves a fighter between two planets through a chain of timed states. STARTING places the mover,
 * and two seconds later FLYING gives it a single waypoint. Reaching that waypoint switches to
 * ARRIVED through the mover's onPathEnd, and DONE ends the screen after two more seconds. Each
 * frame updates the mover first, then the camera, then draws, so that ship, flame and background
 * agree on one position. The planets' x values must be filled in before STARTING reads them.
 */
#include "game/scenes/TravelScreen.h"

#include <cmath>

#include "game/GameGlobal.h"
#include "game/objects/Sprite.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"

namespace {

constexpr double FIGHTER_SPEED = 5.0;
constexpr double START_CAMERA_X = -2320.0;
constexpr double FIRST_START_X = -2370.0;  // just left of the screen in system 0
constexpr double SCREEN_HALF_WIDTH = 320.0;
constexpr double PLANETS_Y = 239.0;
constexpr double STANDING_SECONDS = 2.0;
constexpr i32 SUN = TravelScreen::PLANET_COUNT - 1;
constexpr i32 FIGHTER_IMAGE = 1;

i32 currentSystem()
{
    return gameGlobal()->pGameContext->system;
}

}  // namespace

i32 TravelScreen::planetX[PLANET_COUNT] = {};

TravelScreen::TravelScreen() : sky(true)
{
    mover.speed = FIGHTER_SPEED;
    bDeleteOnExit = 1;
    bAnyKeyCloses = 1;
    bFadeIn = 1;
    placePlanets();
    savedCameraX = START_CAMERA_X;
    savedCameraY = 0.0;
    gotoState(STARTING, 0.0);
}

void TravelScreen::placePlanets()
{
    // Adding 1 keeps the logarithm defined at distance 0. Distance 39.5 gives 320 - (3.70 * 500 +
    // 100) = -1630 and distance 1.0 gives -126, both cut towards zero.
    for (i32 i = 0; i < PLANET_COUNT; ++i)
        planetX[i] = i32(std::trunc(320.0 - (std::log(planetDistances[i] + 1.0) * 500.0 + 100.0)));
    // The formula would put the sun at 220.
    planetX[SUN] = 320;
}

double TravelScreen::flightY(i32 planet)
{
    return 240 + gameGlobal()->bmp_planets->getSurf(planet)->height / 2;
}

void TravelScreen::onStateChanged()
{
    const i32 system = currentSystem();
    switch (state) {
    case STARTING:
        mover.setPosition(FIRST_START_X, 240.0);
        // System 0 has no planet before it, so index system - 1 is used from system 1 on.
        if (system > 0) mover.setPosition(planetX[system - 1], flightY(system - 1));
        gotoState(FLYING, STANDING_SECONDS);
        break;
    case FLYING:
        flame.power = EngineFlame::FULL_POWER;
        // The zero end tangent brings the fighter to rest at the planet instead of passing it.
        mover.addWaypoint(planetX[system], flightY(system), PathMover::UNSET, PathMover::UNSET, 0.0, 0.0, 0);
        break;
    case ARRIVED:
        flame.power = 0;
        gotoState(DONE, STANDING_SECONDS);
        break;
    case DONE:
        bFinished = 1;
        break;
    default:
        break;
    }
}

void TravelScreen::frame()
{
    mover.update();
    // The camera follows to the right only, keeping the fighter at or left of the centre.
    GameGlobal* game = gameGlobal();
    // cameraX is the left edge of the view: from -2320 it stays put until the fighter passes
    // -2000, and a fighter at -1630 puts it at -1950.
    if (mover.x - SCREEN_HALF_WIDTH > game->cameraX) game->cameraX = mover.x - SCREEN_HALF_WIDTH;
    sky.frame();
    drawPlanetsAndFighter();
}

void TravelScreen::drawPlanetsAndFighter()
{
    GameGlobal* game = gameGlobal();
    Sprite picture(0.0, 0.0, nullptr);
    for (i32 i = 0; i < PLANET_COUNT; ++i) {
        picture.x = planetX[i];
        picture.y = PLANETS_Y;
        picture.pSurface = game->bmp_planets->getSurf(i);
        picture.frame();
    }
    // Behind the ship and a little below it.
    flame.x = mover.x - 16.0;
    flame.y = mover.y + 5.0;
    flame.frame();
    picture.x = mover.x;
    picture.y = mover.y;
    picture.pSurface = game->bmp_fighterSideView->getSurf(FIGHTER_IMAGE);
    picture.frame();
}
