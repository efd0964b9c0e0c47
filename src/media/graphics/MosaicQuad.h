#pragma once
// A skin made of a grid of quads on several tile textures, for an image split over textures.
#include <vector>

#include "media/graphics/Quad.h"

class MosaicQuad : public Skin {
public:
    MosaicQuad();
    ~MosaicQuad() override;
    void render(Renderable* r) override;
    // Sizes the mosaic from its top row and left column and writes four vertices per quad.
    void layout();

    i32 columns = 0;
    i32 rows = 0;
    i32 count = 0;
    std::vector<Quad*> quads;  // row order, top row first; owned by their tile textures
};
