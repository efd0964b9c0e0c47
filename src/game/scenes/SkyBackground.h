#pragma once
// The star sky behind every game screen: one full-screen picture tiled over the field, either
// scrolling by a speed that eases towards a target or fixed to the game camera. The unlocked sky
// also owns the screen shake: it writes the game camera every frame.
#include "game/objects/Sprite.h"

class SkyBackground : public Sprite {
public:
    explicit SkyBackground(bool bCameraLocked);
    ~SkyBackground() override = default;
    void frame() override;

    double speedX = 0.0;  // the sky moves by minus this, field units per frame
    double speedY = 0.0;
    double targetSpeedX = 0.0;  // approached by 1.0 per frame
    double targetSpeedY = 0.0;
    i32 shakeX = 0;  // decays by one unit per frame with alternating sign; a new value replaces it
    i32 shakeY = 0;
    bool bCameraLocked;

private:
    void scroll();
    void wrapOffset();
};
