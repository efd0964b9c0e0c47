#pragma once
// A picture that waits, fades in, shows and fades out, then leaves its parent. Without fades it
// is fully opaque on every tick, whatever its colour's alpha was.
#include "media/graphics/Renderable.h"

class FadingImage : public Renderable {
public:
    static constexpr double FOREVER = 999999;

    // Shows "logo:0" until its owner sets another skin.
    FadingImage();
    ~FadingImage() override;
    void tick(double time, double dt) override;
    void render() override;

    double delay = 0;
    double lifetime = FOREVER;
    double fadeIn = 0;
    double fadeOut = 0;
    double age = 0;
};
