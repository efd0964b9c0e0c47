#pragma once
// The flight to the next star system before its cut-scene: the solar system laid out from left
// to right on a logarithmic scale, from Pluto to the sun, and the fighter, seen from the side,
// flying from the previous system's planet to the new one's while the camera follows it right.
#include "game/effects/EngineFlame.h"
#include "game/enemies/base/PathMover.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameScreen.h"

class TravelScreen : public GameScreen {
public:
    enum State : i32 { FLYING = 1, ARRIVED = 2, DONE = 3, STARTING = 4 };
    static constexpr i32 PLANET_COUNT = 11;
    // Distances from the sun in astronomical units, Pluto first.
    static constexpr double planetDistances[PLANET_COUNT] = {39.5, 30.1, 19.2, 9.5, 5.2, 3.0,
                                                             1.5,  1.0,  0.67, 0.39, 0.0};
    // The field x of each planet, from its distance.
    static i32 planetX[PLANET_COUNT];

    TravelScreen();
    ~TravelScreen() override = default;
    void frame() override;
    void onStateChanged() override;

    // The field y of the flight at a planet: a little below its centre, by its picture's height.
    static double flightY(i32 planet);

    // The fighter's position; its path's end is the arrival.
    class Mover : public PathMover {
    public:
        explicit Mover(TravelScreen& owner) : owner(owner) {}
        void onPathEnd() override { owner.gotoState(ARRIVED, 0.0); }

    private:
        TravelScreen& owner;
    };
    Mover mover{*this};
    EngineFlame flame;
    SkyBackground sky;

private:
    static void placePlanets();
    void drawPlanetsAndFighter();
};
