/*
 * Converts field points to the centred, y-up screen for drawing and works out the collision
 * circle, both from the same hotspot, so that moving the hotspot shifts picture and circle
 * together.
 */
#include "game/resources/Surface.h"

#include <cmath>

#include "core/engine/Qel.h"
#include "game/screens/DrawRecording.h"
#include "media/graphics/QelGraphics.h"
#include "media/images/Skin.h"
#include "media/graphics/Texture.h"

namespace {

constexpr int SKIN_ORIGIN_TOP_LEFT = 7;

}  // namespace

Surface::Surface(Texture* texture, i32 skinIndex)
{
    Skin* skin = texture->skinAt(skinIndex);
    skin->setOrigin(SKIN_ORIGIN_TOP_LEFT);
    renderable.bSkipVisibility = 1;
    if (renderable.pSkin != skin) renderable.setSkinAndTransform(skin, nullptr, nullptr, nullptr);
    width = i32(skin->width);
    height = i32(skin->height);
    // Centred until setAlign says otherwise.
    hotspotX = width / 2;
    hotspotY = height / 2;
}

void Surface::draw(double x, double y)
{
    DrawRecording::note([this, x, y] { draw(x, y); });
    const QelGraphics* graphics = qel->pQelGraphics;
    // A 64-wide centred image at x 100 starts at 68, which is -252 on a 640-wide view.
    const i32 screenX = i32(std::trunc(x - hotspotX)) - graphics->fovWidth / 2;
    const i32 screenY = graphics->fovHeight / 2 - i32(std::trunc(y - hotspotY));
    renderable.setPosition(float(screenX), float(screenY), 0.0f);
    renderable.render();
}

void Surface::getCircle(double x, double y, double& cx, double& cy, double& r) const
{
    // The centre is the middle of the picture wherever the hotspot lies: the drawn point itself
    // for code 5, half the size to the right of and below it for code 7.
    cx = (x - hotspotX) + width / 2;
    cy = (y - hotspotY) + height / 2;
    const i32 largerSide = width > height ? width : height;
    // A 40 by 20 image gives a radius of 20 before the factor.
    r = (largerSide / 2) * radiusScale;
}

void Surface::setAlign(i32 code)
{
    switch (code) {
    case 0:
    case 7: hotspotX = 0; hotspotY = 0; break;
    case 1: hotspotX = 0; hotspotY = height; break;
    case 2: hotspotX = width / 2; hotspotY = height; break;
    case 3: hotspotX = width; hotspotY = height; break;
    case 4: hotspotX = 0; hotspotY = height / 2; break;
    case 5: hotspotX = width / 2; hotspotY = height / 2; break;
    case 6: hotspotX = width; hotspotY = height / 2; break;
    case 8: hotspotX = width / 2; hotspotY = 0; break;
    case 9: hotspotX = width; hotspotY = 0; break;
    default: break;
    }
}
