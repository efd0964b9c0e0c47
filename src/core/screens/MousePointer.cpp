/*
 * Puts the pointer at the current context's mouse position on each tick, moves pressAmount towards
 * 1 or 0 with the first two mouse buttons, and picks the skin from that amount.
 */
#include "core/screens/MousePointer.h"

#include <algorithm>
#include <cmath>

#include "core/screens/Context.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "media/input/QelInput.h"
#include "media/graphics/Texture.h"

MousePointer::MousePointer()
    : pTexture(static_cast<Texture*>(qel->pResourceManager->find("mousePointer", true)))
{
    setSkinAndTransform(pTexture->skinAt(0), nullptr, nullptr, nullptr);
}

void MousePointer::tick(double, double dt)
{
    const Vector3& mouse = qel->pCurrentContext->mousePosition;
    setPosition(mouse.x, mouse.y, 0.0f);

    const platform::MouseState& buttons = qel->pQelInput->mouseState;
    const bool pressed = (buttons.buttons[0] & 0x80) || (buttons.buttons[1] & 0x80);
    pressAmount += (pressed ? PRESS_SPEED : -PRESS_SPEED) * float(dt);
    pressAmount = std::clamp(pressAmount, 0.0f, 1.0f);

    const int lastSkin = int(pTexture->skins.size()) - 1;
    // Truncation shows the last skin only at a full 1.0: with five skins, 0.6 * 4 = 2.4 picks skin
    // 2.
    Skin* frame = pTexture->skinAt(i32(std::trunc(pressAmount * float(lastSkin))));
    if (frame != pSkin) {
        pSkin = frame;
        updateVisual();
    }
}
