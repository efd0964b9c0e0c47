#include "frontend/MenuItemButton.h"

#include <algorithm>

#include "core/Context.h"
#include "core/Formatting.h"
#include "core/Global.h"
#include "core/Qel.h"
#include "core/ResourceManager.h"
#include "frontend/PlainFrame.h"
#include "media/FontQuad.h"
#include "media/QelGraphics.h"
#include "media/QelInput.h"
#include "media/Sound.h"
#include "media/Texture.h"

namespace {

constexpr double HIGHLIGHT_SPEED = 4.0;  // a full fade in a quarter of a second
constexpr int DEFAULT_WIDTH = 200;

// The button picture's height, once the loader has registered it.
float buttonHeight()
{
    auto* picture = static_cast<Texture*>(qel->pResourceManager->find("gui-game-button", false));
    if (!picture || picture->skins.empty()) return MenuItemButton::DEFAULT_HEIGHT;
    return picture->skins.front()->height;
}

}  // namespace

MenuItemButton::MenuItemButton(float x, float y, float z, const std::string& caption, const std::string& hint)
    : caption(caption), hint(hint), pFont(global->fontMedium)
{
    bHasInvXform = 1;  // the hover test maps the mouse into the button
    pSkin = new PlainFrame(DEFAULT_WIDTH, buttonHeight());
    bOwnsSkin = 1;
    setPosition(x, y, z);
}

MenuItemButton::~MenuItemButton() = default;

PlainFrame* MenuItemButton::frame() const
{
    return static_cast<PlainFrame*>(pSkin);
}

void MenuItemButton::setWidth(int width)
{
    frame()->setSize(float(width), frame()->height);
    updateVisual();
}

void MenuItemButton::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    const Vector3& mouse = qel->pCurrentContext->mousePosition;
    bHovered = isPointInside(mouse.x, mouse.y, mouse.z);
    highlight = std::clamp(highlight + (bHovered ? HIGHLIGHT_SPEED : -HIGHLIGHT_SPEED) * dt, 0.0, 1.0);
    currentColour = bDisabled ? disabledColour : lerpColor(normalColour, hoverColour, float(highlight));
    if (!bDisabled && bHovered && qel->pQelInput->isAnyMouseButtonNew()) onClick();
}

void MenuItemButton::render()
{
    if (bInvisible) return;
    // The flat plate lights up with the highlight, in place of the highlight frame.
    color = bDisabled ? PLATE_COLOUR : lerpColor(PLATE_COLOUR, HIGHLIGHT_COLOUR, float(highlight));
    Renderable::render();
    if (!pFont) return;
    if (bHovered) {
        const float hintY = float(4 - qel->pQelGraphics->fovHeight / 2);
        if (global->fontSmall)
            global->fontSmall->drawShadowedAt(0, hintY, 0, 0xFFFFFFFF, FONT_CENTER | FONT_BOTTOM, hint, 0, -1, 0,
                                              0xFF000000);
    }
    pFont->drawAt(position.x, position.y, position.z, currentColour, FONT_CENTER | FONT_MIDDLE, caption);
}

void MenuItemButton::onClick()
{
    bClicked = 1;
    // The loader registers the sound; a button used before it exists stays silent.
    if (auto* click = static_cast<Sound*>(qel->pResourceManager->find("mouseClick", false))) click->play();
}

bool MenuItemButton::wasClicked()
{
    const bool clicked = bClicked != 0;
    bClicked = 0;
    return clicked;
}
