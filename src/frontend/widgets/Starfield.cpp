/*
 * Covers the visible part of the plane z = 0 with copies of one skin. Each render works out the
 * edges of the view from the camera, starts at the tile at or below the lower left and steps by
 * the skin's size up to the upper right, moving this one renderable from tile to tile.
 */
#include "frontend/widgets/Starfield.h"

#include <cmath>

#include "core/screens/Context.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "media/graphics/Camera.h"
#include "media/graphics/QelGraphics.h"
#include "media/images/Skin.h"

namespace {

// The first tile index at or below the edge.
float firstTile(float edge, float size)
{
    float index = std::trunc(edge / size);
    // Truncation goes towards zero, so a negative edge needs one step more: -250 with size 100
    // gives -2, then -3, and tiling starts at -300. An exact -200 also gives -3, which costs one
    // extra tile.
    if (edge < 0) index -= 1;
    return index;
}

}  // namespace

Starfield::Starfield()
{
    bSkipVisibility = 1;  // the tiles are chosen against the view below
    auto* skin = static_cast<Skin*>(qel->pResourceManager->find("starfield:0", true));
    if (skin != pSkin) setSkinAndTransform(skin, nullptr, nullptr, nullptr);
}

Starfield::~Starfield() = default;

void Starfield::render()
{
    const QelGraphics& graphics = *qel->pQelGraphics;
    if (graphics.bAlphaCapture) return;
    const Camera& camera = *qel->pCurrentContext->pCamera;
    // Takes the view to be as wide to each side as the camera is far from the plane, with the
    // camera at negative z. At z = -320 and a field of 640 by 480 this gives hw 320 and hh 240.
    const float hw = -camera.position.z;
    const float hh = hw * float(graphics.fovHeight) / float(graphics.fovWidth);
    const float left = camera.target.x - hw, right = camera.target.x + hw;
    const float bottom = camera.target.y - hh, top = camera.target.y + hh;

    if (qel->isAlphaScreenshotFrame()) {
        const float rect[4] = {left, top, right, bottom};
        Camera::drawRect(rect, 0xFF000000);
        return;
    }
    const float w = pSkin->width, h = pSkin->height;
    // A skin without area would tile for ever.
    if (!(w > 0) || !(h > 0)) return;
    const float i0 = firstTile(left, w), j0 = firstTile(bottom, h);
    for (float y = j0 * h; y < top; y += h) {
        for (float x = i0 * w; x < right; x += w) {
            // Overwrites the object's own position for each tile, so one set from outside has no
            // effect on the picture.
            setPosition(x, y, 0);
            Renderable::render();
        }
    }
}
