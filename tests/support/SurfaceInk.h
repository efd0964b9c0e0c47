#pragma once
// Which pixels of a loaded game image are ink (at least half opaque), read from the memory copies
// of the textures its skin draws from: one rectangle of one texture, or a mosaic of rectangles of
// tile textures for an image split over them.
#include <vector>

#include "core/Types.h"

class Quad;
class Surface;

class SurfaceInk {
public:
    // A skin of another kind, or of a halved texture, fails the test.
    explicit SurfaceInk(const Surface* surface);

    // (0, 0) the image's top-left pixel; outside it there is no ink.
    bool at(i32 x, i32 y) const;

    i32 width = 0;
    i32 height = 0;

private:
    struct Piece {
        i32 x, y, width, height;  // where it lies in the image
        const u32* pixels;
        i32 pitch;  // pixels a texture row
        i32 left, top;  // where it lies in its texture
    };
    void add(const Quad& quad, i32 x, i32 y);

    std::vector<Piece> pieces;
};
