#pragma once
// A game object with a field position and a current image. Its frame draws the image through the
// game camera when it is on screen and steps the image's animation; a one-shot animation that
// ends removes the sprite. The one collision test of the game: two circles from the images.
#include "game/objects/GameObject.h"

class Surface;

class Sprite : public GameObject {
public:
    Sprite(double x, double y, Surface* surface);
    ~Sprite() override = default;
    void frame() override;

    // Whether one of the image's two edges lies on the screen (an image overhanging both edges
    // does not count); false without an image.
    bool isOnScreenX() const;
    bool isOnScreenY() const;
    // Strict: circles that only touch do not collide. The camera plays no part.
    bool collides(const Sprite* other) const;

    // The position as seen through the game camera, or as it stands when screen-fixed.
    double screenX() const;
    double screenY() const;

    Surface* pSurface = nullptr;  // null: not drawn, not animated, never colliding
    double x = 0.0;
    double y = 0.0;
    u8 bScreenFixed = 0;
    i32 frameTick = 0;  // rendered frames the current image has been shown
};
