#pragma once
// One image of the game: a skin of a loaded texture with its size, a hotspot, a display time, the
// image that follows it in an animation and a factor on its collision radius. Works in field
// units (origin top-left, y down) and converts to the virtual screen itself; applies no camera.
#include "core/objects/QelBase.h"
#include "media/graphics/Renderable.h"

class Texture;

class Surface : public QelBase {
public:
    // The skin's origin becomes its top-left corner; a texture without that skin is fatal
    // (Texture::skinAt). Starts linked to itself.
    Surface(Texture* texture, i32 skinIndex);
    ~Surface() override = default;

    // Draws the image with its hotspot at the field point.
    void draw(double x, double y);
    // The collision circle of the image drawn at the field point.
    void getCircle(double x, double y, double& cx, double& cy, double& r) const;
    // The hotspot by a keypad code with y down (0 and 7 top-left, 5 centre); others change nothing.
    void setAlign(i32 code);

    Surface* pNext = this;  // null ends an animation after this image
    i32 width = 0;
    i32 height = 0;
    i32 hotspotX = 0;
    i32 hotspotY = 0;
    i32 frameHold = 1;  // rendered frames a sprite shows this image
    double radiusScale = 1.0;
    Renderable renderable;
};
