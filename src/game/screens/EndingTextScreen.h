#pragma once
// The end of the story after a completed game: centred lines scrolling up one unit a frame over a
// slowly drifting sky; it closes by itself once the last line is well past the top.
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameScreen.h"

class EndingTextScreen : public GameScreen {
public:
    static constexpr i32 LINE_COUNT = 26;

    EndingTextScreen();
    ~EndingTextScreen() override = default;
    // The sky, then the lines from the top down to the first one below the bottom edge.
    void frame() override;

    i32 scroll = -545;
    i32 lineHeight = 22;
    i32 scrollSpeed = 1;
    SkyBackground sky{false};
};
