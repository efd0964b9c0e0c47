#pragma once
// The title sequence that plays at start-up above the game's main menu: the title picture, the
// logo, a pan over the planets with the story's first lines, a fighter that shoots a lone bird, the
// flock coming in, the fighter speeding away and the story's last lines. Any key, fire, a click or
// Escape closes it, and it ends by itself when its time is up.
#include <initializer_list>
#include <utility>

#include "game/effects/EngineFlame.h"
#include "game/screens/GameScreen.h"

class Sprite;
class VorrickIntro;

class TitleScreen : public GameScreen {
public:
    static constexpr double DURATION = 126.1;
    static constexpr i32 PLANET_COUNT = 11;

    TitleScreen();
    // The fighter is the screen's own, not a child.
    ~TitleScreen() override;
    // Fades in from black each time it comes to the top.
    void restoreCamera() override;
    // The timeline.
    void frame() override;

    Sprite* pFighter = nullptr;
    Sprite* pShot = nullptr;
    EngineFlame flame;
    VorrickIntro* pBird = nullptr;
    // The field x of each star system's planet, the sun last.
    i32 planetX[PLANET_COUNT];

private:
    void drawTitle(bool withLogo);
    void addPlanets();
    void addTexts(std::initializer_list<std::pair<i32, double>> rowsAndDelays);
    void addFlock();
    void flyIn();
    void flyAway();
};
