#pragma once
// The fade overlay of the context manager: a black square with a soft leading edge that sweeps in
// diagonally from the lower right as fadeAmount moves from 0 to 1 towards fadeTarget.
#include "media/graphics/Renderable.h"

namespace platform {
class GfxDevice;
}

class ScreenFader : public Renderable {
public:
    // Units per second by which the amount follows its target.
    static constexpr float FADE_SPEED = 0.5f;

    ScreenFader();
    void tick(double time, double dt) override;
    void render() override;

    float fadeAmount = 0.0f;
    float fadeTarget = 0.0f;

private:
    // Switches stage 0 to the vertex colours for the overlay's own draws, and back.
    static void useVertexColours(platform::GfxDevice* device, bool on);
};
