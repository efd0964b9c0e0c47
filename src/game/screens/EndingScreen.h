#pragma once
// The ending picture after the ending text: a panorama three screens wide over which the camera
// pans right to the picture, with the winners' music; later an overlay at the top. It stays until
// a key, fire, a click or Escape.
#include "game/screens/GameScreen.h"

class EndingScreen : public GameScreen {
public:
    static constexpr double OVERLAY_AFTER = 60.0;

    EndingScreen();
    ~EndingScreen() override = default;
    void frame() override;
};
