#pragma once
// The standard mouse pointer: follows the mouse of its layer and animates through the skins of
// the "mousePointer" texture, from released (first skin) to pressed (last skin), in 1/8 s.
#include "media/graphics/Renderable.h"

class Texture;

class MousePointer : public Renderable {
public:
    // Press amount per second while a button is held (and back while none is).
    static constexpr float PRESS_SPEED = 8.0f;

    // The "mousePointer" texture must be registered.
    MousePointer();
    // No state machine and no children: position and pressed look only.
    void tick(double time, double dt) override;

    Texture* pTexture;
    float pressAmount = 0.0f;
};
