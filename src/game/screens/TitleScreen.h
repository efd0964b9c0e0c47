#pragma once
// The title sequence that plays at start-up above the game's main menu; any key, fire, a click or
// Escape closes it, and it ends by itself when its time is up.
#include "game/screens/GameScreen.h"

class TitleScreen : public GameScreen {
public:
    static constexpr double DURATION = 126.1;

    TitleScreen();
    ~TitleScreen() override = default;
    // Fades in from black each time it comes to the top.
    void restoreCamera() override;
};
