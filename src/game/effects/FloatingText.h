#pragma once
// A line of the text table shown centred at a fixed field point after a delay and for a time,
// both counted by the nominal frame period; spent, it stays with its owner and draws nothing.
#include "game/objects/Sprite.h"

class ResourceHandle;

class FloatingText : public Sprite {
public:
    FloatingText(double x, double y, i32 textRow, ResourceHandle* pFont, double delay, double duration);
    ~FloatingText() override = default;
    void frame() override;

    i32 textRow;
    ResourceHandle* pFont;
    double delay;     // seconds before it shows
    double duration;  // seconds it stays
};
