#pragma once
// The loading screen's bar: a frame skin and, inside it, a bar that is revealed from its left edge
// by moving its right texture edge, so the bar image is cut rather than stretched.
#include "media/graphics/Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
public:
    // A frame skin index of -1 leaves the frame without a skin; a skin the texture lacks is fatal,
    // naming the image (Texture::skinAt).
    ProgressBar(int frameSkinIndex, Texture* texture, int barSkinIndex);
    ~ProgressBar() override;
    void render() override;
    void updateVisual() override;

    // Kept as given; drawn clamped to 0..1.
    void setProgress(float value);

    Texture* pTexture;
    int barSkinIndex;
    float progress = 0.0f;
    Renderable bar;  // owns its quad
};
