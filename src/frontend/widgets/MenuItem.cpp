/*
 * Builds and draws a menu item from two frames, one for the item itself and one in highlightCopy
 * that is laid over it with a varying alpha. Each tick works out the hover state, the fade and the
 * caption's colour from the mouse; render then draws shadow, frame, highlight, value, hint and
 * caption in that order. The two frames are replaced and resized together, so that the copy keeps
 * covering the item.
 */
#include "frontend/widgets/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "core/screens/Context.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/widgets/FrameSkin.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Quad.h"
#include "media/audio/Sound.h"
#include "media/graphics/Texture.h"

namespace {

constexpr int DEFAULT_WIDTH = 200;
constexpr int EDITBOX_END = 25;
constexpr float CAPTION_GAP = 5;
constexpr UColor SHADOW_COLOUR = 0x40000000;

FrameSkin* newFrame(Texture* texture, i32 skin, int left, int top, int bottom, int right)
{
    auto* source = dynamic_cast<Quad*>(texture->skinAt(skin));
    QEL_ASSERT(source != nullptr);
    auto* frame = new FrameSkin(source);
    frame->setBorders(left, top, bottom, right);
    return frame;
}

void replaceSkin(Renderable& r, FrameSkin* skin)
{
    // Only an owned skin is destroyed, as a borrowed one belongs elsewhere. The new frame becomes
    // owned, so the next replacement destroys it in turn.
    if (r.pSkin && r.bOwnsSkin) r.pSkin->destroy();
    r.pSkin = skin;
    r.bOwnsSkin = 1;
    r.updateVisual();
}

}  // namespace

float clampedLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

MenuItem::MenuItem(float x, float y, float z, const std::string& caption, const std::string& hint)
    : caption(caption), hint(hint), pFont(global->fontMedium)
{
    bHasInvXform = 1;  // the hover test maps the mouse into the item
    highlightCopy.bHasInvXform = 1;
    setPosition(x, y, z);
    highlightCopy.setPosition(x, y, z);
    setSkin(static_cast<Texture*>(qel->pResourceManager->find("gui-game-editbox", true)), EDITBOX_END, 0, 0,
            EDITBOX_END);
    // Must follow setSkin, as it resizes the two frames made there.
    setWidth(DEFAULT_WIDTH);
}

// The renderables destroy the frames they own.
MenuItem::~MenuItem() = default;

FrameSkin* MenuItem::frame() const
{
    // The cast is unchecked: it holds as long as pSkin was set through setSkin, which installs a
    // FrameSkin.
    return static_cast<FrameSkin*>(pSkin);
}

void MenuItem::setSkin(Texture* texture, int left, int top, int bottom, int right)
{
    // The new frames do not take over the old width, so a caller that wants a certain width calls
    // setWidth again afterwards.
    replaceSkin(*this, newFrame(texture, 0, left, top, bottom, right));
    replaceSkin(highlightCopy, newFrame(texture, 1, left, top, bottom, right));
}

void MenuItem::setWidth(int width)
{
    frame()->setSize(float(width), -1);
    static_cast<FrameSkin*>(highlightCopy.pSkin)->setSize(float(width), -1);
    updateVisual();
    highlightCopy.updateVisual();
}

bool MenuItem::wasClicked()
{
    const bool clicked = bClicked != 0;
    bClicked = 0;
    return clicked;
}

void MenuItem::onClick()
{
    bClicked = 1;
    static_cast<Sound*>(qel->pResourceManager->find("mouseClick", true))->play();
}

void MenuItem::renderValue(float, float, float) {}

void MenuItem::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    const Vector3& mouse = qel->pCurrentContext->mousePosition;
    bHovered = isPointInside(mouse.x, mouse.y, mouse.z) || bForceHover;
    // The fade moves by speed times dt and stops at the ends: a tick of 0.05 seconds adds 0.2, so
    // 0.7 becomes 0.9, and the next tick gives 1 rather than 1.1.
    highlight = std::clamp(highlight + (bHovered ? HIGHLIGHT_SPEED : -HIGHLIGHT_SPEED) * dt, 0.0, 1.0);
    currentColour = bDisabled ? disabledColour : lerpColor(normalColour, hoverColour, float(highlight));
}

void MenuItem::render()
{
    if (bInvisible) return;
    if (bShadow && qel->pQelGraphics->bDrawShadows) {
        // A temporary renderable draws the same skin two units lower, in black at about a quarter
        // of full alpha. It goes first so that the item covers most of it.
        Renderable shadow;
        shadow.bSkipVisibility = 1;
        const Vector3 below{position.x, position.y - 2, position.z};
        shadow.setSkinAndTransform(pSkin, &below, &rotation, &scale);
        shadow.color = SHADOW_COLOUR;
        shadow.Renderable::render();
    }
    Renderable::render();
    if (!bDisabled && highlight > 0) {
        highlightCopy.scale = scale;
        highlightCopy.updateVisual();
        // A highlight of 0.5 gives 127.5, cut to 127. That replaces the top byte of the copy's
        // colour and leaves the other three alone.
        const UColor alpha = UColor(std::trunc(clampedLerp(0, 255, float(highlight))));
        highlightCopy.color = (highlightCopy.color & 0x00FFFFFF) | alpha << 24;
        highlightCopy.render();
    }
    renderValue(position.x, position.y, position.z);
    if (bHovered) drawHint();

    // The offsets below count from the item's centre in its own units: at a width of 200 a left
    // caption ends at -105 and a right one begins at 105.
    const float w = pSkin->width, h = pSkin->height;
    switch (captionPlace) {
    case CAPTION_LEFT: drawCaption({-w / 2 - CAPTION_GAP, 0, 0}, FONT_RIGHT | FONT_MIDDLE); break;
    case CAPTION_CENTRE: drawCaption({0, 0, 0}, FONT_CENTER | FONT_MIDDLE); break;
    case CAPTION_RIGHT: drawCaption({w / 2 + CAPTION_GAP, 0, 0}, FONT_MIDDLE); break;
    case CAPTION_ABOVE: drawCaption({0, h / 2 + CAPTION_GAP, 0}, FONT_CENTER | FONT_BOTTOM); break;
    default: QEL_ERROR("Invalid caption location.");
    }
}

void MenuItem::drawHint()
{
    FontQuad* font = global->fontSmall;
    // Four units above the bottom of the view: a fovHeight of 480 gives 4 - 240 = -236.
    const float y = float(4 - qel->pQelGraphics->fovHeight / 2);
    constexpr i32 flags = FONT_CENTER | FONT_BOTTOM;
    if (bDisabled)
        font->drawAt(0, y, 0, 0xFFFFFFFF, flags, disabledHint);
    else
        font->drawShadowedAt(0, y, 0, 0xFFFFFFFF, flags, hint, 0, -1, 0, 0xFF000000);
}

void MenuItem::drawCaption(const Vector3& offset, i32 flags)
{
    Renderable at;
    at.bSkipVisibility = 1;
    at.color = currentColour;
    Vector3 where;
    // The offset goes through the item's transform, so the caption stays in place beside an item
    // that is turned or scaled. The temporary renderable then carries that world point with the
    // item's own rotation and scale.
    local2world(where, offset);
    at.setSkinAndTransform(nullptr, &where, &rotation, &scale);
    if (bShadow && !bDisabled)
        pFont->drawShadowed(&at, flags, caption, 0, -2, 0, SHADOW_COLOUR);
    else
        pFont->draw(&at, flags, caption);
}
