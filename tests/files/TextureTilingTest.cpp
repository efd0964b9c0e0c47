/*
 * Tests the arithmetic that cuts an image into tiles and maps rectangles of the image onto them.
 * On an axis where the image does not fit, tiles advance by the tile size less two border pixels,
 * and the borders repeat neighbouring pixels or the image's edge. paint() carries out the planned
 * copies in memory, so tests can check single texels as well as the plan. Rectangles are
 * half-open: right and bottom are the first column and row outside.
 */
#include <gtest/gtest.h>

#include "media/graphics/TextureTiling.h"

namespace {

using Rect = TextureTiling::Rect;
using Copy = TextureTiling::Copy;

// Paints the tiles as the texture would, from an image whose pixel value encodes its position.
std::vector<std::vector<u32>> paint(const TextureTiling& t, i32 tileW, i32 tileH)
{
    std::vector<std::vector<u32>> out;
    for (const TextureTiling::Tile& tile : t.tiles()) {
        // 0xDEAD marks texels that no copy wrote. Read as a position it would be column 57005, far
        // outside the images used here.
        std::vector<u32> texels(size_t(tileW * tileH), 0xDEADu);
        for (const Copy& c : tile.copies)
            for (i32 y = 0; y < c.source.height(); y++)
                for (i32 x = 0; x < c.source.width(); x++) {
                    // Each copy must stay inside its tile; a wrong offset is reported here.
                    EXPECT_GE(c.destX + x, 0);
                    EXPECT_LT(c.destX + x, tileW);
                    EXPECT_GE(c.destY + y, 0);
                    EXPECT_LT(c.destY + y, tileH);
                    texels[size_t((c.destY + y) * tileW + c.destX + x)] =
                        u32((c.source.top + y) << 16 | (c.source.left + x));
                }
        out.push_back(texels);
    }
    return out;
}

u32 at(i32 x, i32 y) { return u32(y << 16 | x); }

TEST(TextureTiling, splits300x200IntoTwoTilesWithRepeatedBorders)
{
    TextureTiling t(300, 200, 256, 256);
    EXPECT_FALSE(t.fitsX);
    EXPECT_TRUE(t.fitsY);
    // 256 less one border on each side gives 254. The y axis fits, so it keeps the full 256 and
    // has no border.
    EXPECT_EQ(t.stepX, 254);
    EXPECT_EQ(t.borderX, 1);
    EXPECT_EQ(t.stepY, 256);
    EXPECT_EQ(t.borderY, 0);

    auto tiles = t.tiles();
    ASSERT_EQ(tiles.size(), 2u);
    // Shifted by one to leave room for the left border; source columns 0 to 254 land on 1 to 255.
    EXPECT_EQ(tiles[0].copies[0], (Copy{{0, 0, 255, 200}, 1, 0}));
    // Starts one pixel before 254 to fill its own left border, giving 47 columns at 0 to 46.
    EXPECT_EQ(tiles[1].copies[0], (Copy{{253, 0, 300, 200}, 0, 0}));

    auto texels = paint(t, 256, 256);
    for (i32 y : {0, 99, 199}) {
        EXPECT_EQ(texels[0][size_t(y * 256 + 0)], at(0, y));      // left edge repeated
        EXPECT_EQ(texels[0][size_t(y * 256 + 1)], at(0, y));
        EXPECT_EQ(texels[0][size_t(y * 256 + 255)], at(254, y));  // right border: the neighbour's pixel
        EXPECT_EQ(texels[1][size_t(y * 256 + 0)], at(253, y));    // left border of tile 1
        EXPECT_EQ(texels[1][size_t(y * 256 + 46)], at(299, y));
        EXPECT_EQ(texels[1][size_t(y * 256 + 47)], at(299, y));   // right edge repeated
    }
    EXPECT_EQ(texels[0][size_t(200 * 256 + 5)], 0xDEADu);  // y fits: nothing below the image is touched
}

TEST(TextureTiling, splitOnBothAxesRepeatsEdgesButNotCorners)
{
    TextureTiling t(600, 300, 256, 256);
    auto tiles = t.tiles();
    ASSERT_EQ(tiles.size(), 6u);  // columns at 0, 254, 508; rows at 0, 254
    EXPECT_EQ(t.tileColumns(), 3);
    auto texels = paint(t, 256, 256);
    EXPECT_EQ(texels[0][0], 0xDEADu);           // top-left corner left alone
    EXPECT_EQ(texels[0][1], at(0, 0));          // top row repeated
    EXPECT_EQ(texels[0][256], at(0, 0));        // left column repeated
    // Tile 5 is row 1, column 2. Its sources start one before 508 and 254, so 600 - 507 = 93
    // columns and 300 - 253 = 47 rows.
    const std::vector<u32>& last = texels[5];   // x from 507, y from 253: 93 x 47 pixels
    EXPECT_EQ(last[size_t(0 * 256 + 0)], at(507, 253));
    // Column 599 lands on 92, so 93 holds its repeat.
    EXPECT_EQ(last[size_t(46 * 256 + 93)], at(599, 299));  // right edge of the last row
    EXPECT_EQ(last[size_t(47 * 256 + 91)], at(598, 299));  // bottom edge
    EXPECT_EQ(last[size_t(47 * 256 + 93)], 0xDEADu);       // bottom-right corner left alone
}

TEST(TextureTiling, skinsBecomeMosaicsOfTilePieces)
{
    TextureTiling t(300, 200, 256, 256);
    TextureTiling::Mosaic m;

    // Moves right by tile 0's border column; y stays, as that axis has no border.
    ASSERT_TRUE(t.mosaicOf({10, 20, 40, 60}, m));
    EXPECT_EQ(m.columns, 1);
    EXPECT_EQ(m.rows, 1);
    EXPECT_EQ(m.pieces[0].tile, 0);
    EXPECT_EQ(m.pieces[0].rect, (Rect{11, 20, 41, 60}));

    // Cut at column 254: tile 0 gets 250 to 253 shifted by 1, tile 1 gets 254 to 259 less 253.
    ASSERT_TRUE(t.mosaicOf({250, 0, 260, 200}, m));
    ASSERT_EQ(m.columns, 2);
    EXPECT_EQ(m.pieces[0].tile, 0);
    EXPECT_EQ(m.pieces[0].rect, (Rect{251, 0, 255, 200}));
    EXPECT_EQ(m.pieces[1].tile, 1);
    EXPECT_EQ(m.pieces[1].rect, (Rect{1, 0, 7, 200}));

    ASSERT_TRUE(t.mosaicOf({0, 0, 300, 200}, m));
    EXPECT_EQ(m.columns * m.rows, 2);

    TextureTiling both(600, 300, 256, 256);
    // Crosses column 508 and row 254, giving four pieces in row order. The last starts at 508 -
    // 507 = 1 and 254 - 253 = 1.
    ASSERT_TRUE(both.mosaicOf({500, 250, 510, 260}, m));
    ASSERT_EQ(m.pieces.size(), 4u);
    EXPECT_EQ(m.pieces[3].tile, 3 * 1 + 2);
    EXPECT_EQ(m.pieces[3].rect, (Rect{1, 1, 3, 7}));
}

TEST(TextureTiling, refusesSkinsThatNameMissingTiles)
{
    TextureTiling t(300, 200, 256, 256);
    TextureTiling::Mosaic m;
    // In turn: off the left, past the right, past the bottom, without width, and reversed. Bottom
    // 201 is refused against the image height of 200, although the tile has 256 rows.
    for (Rect r : {Rect{-1, 0, 10, 10}, Rect{0, 0, 301, 10}, Rect{0, 190, 10, 201}, Rect{5, 5, 5, 10}, Rect{9, 9, 3, 3}})
        EXPECT_FALSE(t.mosaicOf(r, m)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

}  // namespace
