/*
 * Draws a sprite's current image through the camera, then steps the animation along the image
 * chain. Visibility is worked out in screen coordinates from the image's hotspot and size, while
 * collisions use field coordinates, so camera movement cannot change a hit.
 */
#include "game/objects/Sprite.h"

#include <cmath>

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/resources/Surface.h"
#include "media/graphics/QelGraphics.h"

namespace {

// Either edge of a span on the screen's [0, size) counts.
bool edgeOnScreen(double left, i32 extent, i32 size)
{
    // The bounds are half-open: with a size of 640, an edge at 0 counts and one at 640 does not.
    if (left >= 0 && left < size) return true;
    const double right = left + extent;
    return right >= 0 && right < size;
}

}  // namespace

Sprite::Sprite(double x_, double y_, Surface* surface) : pSurface(surface), x(x_), y(y_) {}

double Sprite::screenX() const
{
    return bScreenFixed ? x : x - gameGlobal()->cameraX;
}

double Sprite::screenY() const
{
    return bScreenFixed ? y : y - gameGlobal()->cameraY;
}

void Sprite::frame()
{
    if (!pSurface) return;
    if (isOnScreenX() && isOnScreenY()) pSurface->draw(std::trunc(screenX()), std::trunc(screenY()));

    // The animation counts rendered frames, drawn or not.
    if (++frameTick < pSurface->frameHold) return;
    // With a frameHold of 3 the image is kept for three frames, and its successor is first drawn
    // on the fourth. A chain that loops has no null pNext and so never removes the sprite.
    frameTick = 0;
    if (!pSurface->pNext) {
        bDead = 1;
        return;
    }
    pSurface = pSurface->pNext;
}

bool Sprite::isOnScreenX() const
{
    if (!pSurface) return false;
    return edgeOnScreen(screenX() - pSurface->hotspotX, pSurface->width, qel->pQelGraphics->fovWidth);
}

bool Sprite::isOnScreenY() const
{
    if (!pSurface) return false;
    return edgeOnScreen(screenY() - pSurface->hotspotY, pSurface->height, qel->pQelGraphics->fovHeight);
}

bool Sprite::collides(const Sprite* other) const
{
    if (!pSurface || !other->pSurface) return false;
    double x1, y1, r1, x2, y2, r2;
    pSurface->getCircle(x, y, x1, y1, r1);
    other->pSurface->getCircle(other->x, other->y, x2, y2, r2);
    // Four comparisons reject distant pairs before any multiplication.
    if (x1 + r1 < x2 - r2 || y2 - r2 > y1 + r1 || x2 + r2 < x1 - r1 || y2 + r2 < y1 - r1) return false;
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    const double reach = r1 + r2;
    // Comparing squares avoids a square root: offsets of 6 and 8 with a reach of 10 give 100 <
    // 100, no hit.
    return dx * dx + dy * dy < reach * reach;
}
