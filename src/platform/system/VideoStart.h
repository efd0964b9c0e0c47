#pragma once
// Starts SDL's video on a display that can show a window. With no display to reach, SDL falls back
// on its offscreen driver and the game would run unseen until killed; that driver and the dummy
// one are taken only when SDL_VIDEODRIVER names them (the headless runs).
#include <string>

namespace platform {

class VideoStart {
public:
    // Empty when video runs (or already ran); otherwise why it does not, in words for the player.
    static std::string start();
};

}  // namespace platform
