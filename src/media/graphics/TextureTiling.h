#pragma once
// How an image too large for one device texture is split over tiles of realWidth x realHeight
// texels, and which piece of which tile each skin rectangle draws from. On an axis that does not fit,
// tiles overlap by a one-texel border so that filtering at a tile's edge sees its neighbour's pixels;
// where the image ends, its outermost pixels are repeated into that border.
#include <vector>

#include "core/Types.h"

class TextureTiling {
public:
    // Half-open pixel rectangle: left and top inside, right and bottom outside.
    struct Rect {
        i32 left = 0, top = 0, right = 0, bottom = 0;
        i32 width() const { return right - left; }
        i32 height() const { return bottom - top; }
        bool operator==(const Rect&) const = default;
    };
    // One rectangle copy from the image into a tile.
    struct Copy {
        Rect source;
        i32 destX = 0, destY = 0;
        bool operator==(const Copy&) const = default;
    };
    struct Tile {
        // The main copy first, then the repeated outermost columns and rows (corners are not repeated).
        std::vector<Copy> copies;
    };
    struct Piece {
        i32 tile = 0;  // index in creation order (row by row from the top, left to right)
        Rect rect;     // in the tile's texels
    };
    struct Mosaic {
        i32 columns = 0, rows = 0;
        std::vector<Piece> pieces;  // row r, column c at r * columns + c
    };

    TextureTiling(i32 imageWidth, i32 imageHeight, i32 realWidth, i32 realHeight);

    std::vector<Tile> tiles() const;
    // The pieces of a skin's rectangle; false when the rectangle is empty or leaves the image,
    // since it would name tiles that do not exist.
    bool mosaicOf(const Rect& skin, Mosaic& mosaic) const;
    i32 tileColumns() const { return (imageWidth - 1) / stepX + 1; }

    const i32 imageWidth, imageHeight;
    const bool fitsX, fitsY;
    const i32 stepX, stepY;
    const i32 borderX, borderY;
};
