#pragma once
// One announcement line of the in-game screen: a text centred at x 320 on its line, shown for a
// time counted by the nominal frame period, optionally blinking with the engine's frame count.
#include <string>

#include "game/objects/GameObject.h"

class ResourceHandle;

class TextMessage : public GameObject {
public:
    TextMessage(ResourceHandle* font, i32 y);
    ~TextMessage() override = default;
    void frame() override;

    // Shown from the next frame for that many seconds; blink period 0 is steady.
    void setText(const std::string& text, double seconds, i32 blinkPeriod);
    void hide();

    ResourceHandle* pFont;
    i32 y;
    std::string text;
    double timeLeft = 0.0;
    i32 blinkPeriod = 0;
};
