/*
 * Plans from sizes alone how an image is cut into tiles. The constructor settles for each axis a
 * step, the image pixels a tile advances by, and a border of 0 or 1. tiles() and mosaicOf() walk
 * the same grid of steps row by row, so a piece's tile number is also the position of that tile in
 * the list from tiles().
 */
#include "media/graphics/TextureTiling.h"

#include <algorithm>

// The fits flags must stay declared before the steps and borders, which are initialised from them.
// An image 600 wide on 256-texel tiles gets stepX 254, borderX 1 and three columns. On an axis
// that does not fit, the real size must exceed 2, since the step is a divisor and a loop
// increment.
TextureTiling::TextureTiling(i32 imageWidth, i32 imageHeight, i32 realWidth, i32 realHeight)
    : imageWidth(imageWidth),
      imageHeight(imageHeight),
      fitsX(imageWidth <= realWidth),
      fitsY(imageHeight <= realHeight),
      stepX(fitsX ? realWidth : realWidth - 2),
      stepY(fitsY ? realHeight : realHeight - 2),
      borderX(fitsX ? 0 : 1),
      borderY(fitsY ? 0 : 1)
{
}

std::vector<TextureTiling::Tile> TextureTiling::tiles() const
{
    std::vector<Tile> result;
    for (i32 y0 = 0; y0 < imageHeight; y0 += stepY)
        for (i32 x0 = 0; x0 < imageWidth; x0 += stepX) {
            const i32 x1 = std::min(x0 + stepX, imageWidth), y1 = std::min(y0 + stepY, imageHeight);
            Rect wanted{x0 - borderX, y0 - borderY, x1 + borderX, y1 + borderY};
            Rect s{std::max(wanted.left, 0), std::max(wanted.top, 0), std::min(wanted.right, imageWidth),
                   std::min(wanted.bottom, imageHeight)};
            const bool left = wanted.left < 0, top = wanted.top < 0;
            const bool right = wanted.right > imageWidth, bottom = wanted.bottom > imageHeight;
            // The main copy moves in by one texel where the border before it lies outside the
            // image. With 600 pixels on step 254, the first tile copies 0..255 to texel 1 and
            // repeats column 0 at texel 0; the last copies 507..600 to texel 0 and repeats column
            // 599 at texel 93.
            const i32 dx = left ? 1 : 0, dy = top ? 1 : 0;

            Tile tile;
            tile.copies.push_back({s, dx, dy});
            if (left) tile.copies.push_back({{s.left, s.top, s.left + 1, s.bottom}, dx - 1, dy});
            if (top) tile.copies.push_back({{s.left, s.top, s.right, s.top + 1}, dx, dy - 1});
            if (right) tile.copies.push_back({{s.right - 1, s.top, s.right, s.bottom}, dx + s.width(), dy});
            if (bottom) tile.copies.push_back({{s.left, s.bottom - 1, s.right, s.bottom}, dx, dy + s.height()});
            result.push_back(std::move(tile));
        }
    return result;
}

bool TextureTiling::mosaicOf(const Rect& skin, Mosaic& mosaic) const
{
    if (skin.left < 0 || skin.top < 0 || skin.right > imageWidth || skin.bottom > imageHeight || skin.width() <= 0 ||
        skin.height() <= 0)
        return false;
    // Right and bottom are exclusive, hence the - 1: with step 254, a skin ending at 254 stays in
    // column 0.
    const i32 firstCol = skin.left / stepX, lastCol = (skin.right - 1) / stepX;
    const i32 firstRow = skin.top / stepY, lastRow = (skin.bottom - 1) / stepY;
    mosaic.columns = lastCol - firstCol + 1;
    mosaic.rows = lastRow - firstRow + 1;
    mosaic.pieces.clear();
    for (i32 r = 0; r < mosaic.rows; r++)
        for (i32 c = 0; c < mosaic.columns; c++) {
            const i32 ox = (firstCol + c) * stepX, oy = (firstRow + r) * stepY;
            // Cuts the skin to this tile's own span, then shifts it past the border. A skin from
            // 200 to 300 on step 254 gives 201..255 in the first tile and 1..47 in the second, 54
            // + 46 = 100 texels.
            auto clampX = [&](i32 v) { return std::clamp(v - ox, 0, stepX) + borderX; };
            auto clampY = [&](i32 v) { return std::clamp(v - oy, 0, stepY) + borderY; };
            Piece piece;
            piece.tile = tileColumns() * (firstRow + r) + firstCol + c;
            piece.rect = {clampX(skin.left), clampY(skin.top), clampX(skin.right), clampY(skin.bottom)};
            mosaic.pieces.push_back(piece);
        }
    return true;
}
