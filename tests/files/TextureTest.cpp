/*
 * Tests the whole way from image and skin files to textures and the quads that draw their skins. A
 * case writes its sources with image() and text(), then calls mount(), which packs them into an
 * archive and hands it to the file manager; only then can a Texture be built by name. Images too
 * large for one 256 x 256 texture become sub-textures with mosaic skins, smaller ones a single
 * texture with plain quads. Refused skin files end the process, so those cases run as death tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/files/FileManager.h"
#include "core/engine/Qel.h"
#include "core/files/WadPacker.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/MosaicQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Texture.h"
#include "support/HeadlessEngine.h"

namespace {

// Encodes the position in an opaque pixel, so a texel tells which image pixel it came from: at(3,
// 1) is 0xFF001003. Both coordinates must stay below 4096 to keep clear of each other and of
// alpha.
u32 at(i32 x, i32 y) { return 0xFF000000u | u32(y) << 12 | u32(x); }

// Images and skin files packed into an archive by our packer and mounted, as the game reads them.
struct TextureTest : ::testing::Test {
    HeadlessEngine engine;
    std::filesystem::path source;

    void SetUp() override
    {
        engine.start();
        source = engine.folder.path() / "source";
        std::filesystem::create_directories(source);
    }

    void image(const std::string& name, i32 w, i32 h)
    {
        MemoryImageFile m(w, h);
        for (i32 y = 0; y < h; y++)
            for (i32 x = 0; x < w; x++) m.pImageData[y * w + x] = at(x, y);
        // The name picks the format: BMP has no alpha, so this also decides what bHasAlpha will
        // be.
        if (name.find(".bmp") != std::string::npos)
            m.saveBMP((source / name).string());
        else
            m.saveTGA((source / name).string());
    }

    void text(const std::string& name, const std::string& contents) { writeWholeFile((source / name).string(), contents); }

    void mount()
    {
        std::string error;
        std::string wad = (engine.folder.path() / "test.dat").string();
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_TRUE(WadPacker::packFolder(wad, source.string(), error)) << error;
        qel->pFileManager->useWad(wad);
    }

    // extra is appended inside the same section, so it can add keys to this skin or, with a header
    // of its own, start another section.
    static std::string skin(int n, int left, int top, int width, int height, const std::string& extra = "")
    {
        return "[Skin " + std::to_string(n) + "]\r\nleft=" + std::to_string(left) + "\r\ntop=" + std::to_string(top) +
               "\r\nwidth=" + std::to_string(width) + "\r\nheight=" + std::to_string(height) + "\r\n" + extra;
    }
};

std::vector<Texture*> tilesOf(Texture& t)
{
    std::vector<Texture*> tiles;
    // The sub-textures are links of an intrusive list; their order is the tile order the tests
    // index by.
    for (BasicLink* n = t.pSubTextures->firstChild; n; n = n->next) tiles.push_back(static_cast<Texture*>(n));
    return tiles;
}

TEST_F(TextureTest, largeImageSplitsIntoBorderedTilesAndMosaicSkins)
{
    ASSERT_TRUE(qel->pQelGraphics->bSimulate256x256TextureHW);
    image("big.tga", 300, 200);
    // Tile 1 takes over at image column 254. Skin 1 spans columns 10 to 40 and fits in tile 0,
    // while skin 2 spans 250 to 259 and needs both.
    text("big.tga.ini", skin(0, 0, 0, 300, 200) + skin(1, 10, 20, 31, 20) + skin(2, 250, 0, 10, 7));
    mount();

    Texture t("big.tga", 0);
    EXPECT_EQ(t.realWidth, 256);
    EXPECT_EQ(t.realHeight, 256);
    std::vector<Texture*> tiles = tilesOf(t);
    ASSERT_EQ(tiles.size(), 2u);
    // Every skin draws from the tiles: the whole image has no device texture of its own.
    EXPECT_EQ(t.dxTexture, nullptr);
    const u32* tile0 = tiles[0]->dxTexture->pixels();
    const u32* tile1 = tiles[1]->dxTexture->pixels();
    // Image column x lies at tile0[x + 1], because column 0 of the tile holds the repeated edge.
    EXPECT_EQ(tile0[0], at(0, 0));            // left edge repeated
    EXPECT_EQ(tile0[1], at(0, 0));
    EXPECT_EQ(tile0[255], at(254, 0));        // border column from the next tile's pixels
    // Tile 1 starts at image column 253, its left border, so column 299 is at 46 and its repeat at
    // 47. Rows are 256 texels apart.
    EXPECT_EQ(tile1[256 * 199 + 0], at(253, 199));
    EXPECT_EQ(tile1[256 * 199 + 47], at(299, 199));  // right edge repeated
    EXPECT_EQ(tiles[0]->bHasAlpha, 1);

    ASSERT_EQ(t.skins.size(), 3u);
    auto* whole = dynamic_cast<MosaicQuad*>(t.skins[0]);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->columns, 2);
    EXPECT_EQ(whole->rows, 1);
    EXPECT_FLOAT_EQ(whole->width, 300);
    EXPECT_FLOAT_EQ(whole->height, 200);
    auto* odd = static_cast<MosaicQuad*>(t.skins[1]);
    EXPECT_EQ(odd->count, 1);
    EXPECT_FLOAT_EQ(odd->origin.x, -0.5f);  // width 31: half a pixel left
    EXPECT_FLOAT_EQ(odd->origin.y, 0.0f);
    auto* across = static_cast<MosaicQuad*>(t.skins[2]);
    EXPECT_EQ(across->columns, 2);
    EXPECT_EQ(across->quads[1]->pTexture, tiles[1]);
    // Columns 254 to 259 less 253 give 1 to 6; right is exclusive, hence 7.
    EXPECT_EQ(across->quads[1]->pixelRect.left, 1);
    EXPECT_EQ(across->quads[1]->pixelRect.right, 7);
    EXPECT_NE(engine.log().find("Mosaic axis: X \r\n"), std::string::npos);
    EXPECT_NE(engine.log().find("Created 2 subTextures."), std::string::npos);
}

TEST_F(TextureTest, halvingOptionScalesTheTextureNotTheSkinRectangles)
{
    image("big.tga", 300, 200);
    text("big.tga.ini", skin(0, 0, 0, 300, 200));
    mount();

    Texture t("big.tga", TEXTURE_HALVE);
    EXPECT_EQ(t.scaleFactor, 2);
    // width counts in unhalved image pixels: the 256 real texels times the scale factor 2.
    EXPECT_EQ(t.width, 512);
    EXPECT_EQ(t.height, 512);
    EXPECT_TRUE(tilesOf(t).empty());
    auto* q = dynamic_cast<Quad*>(t.skins.at(0));
    ASSERT_NE(q, nullptr);
    // The skin keeps its full-size rectangle. 300 / 512 is the same place as column 150 of 256.
    EXPECT_FLOAT_EQ(q->texRight, 300.0f / 512);
    EXPECT_FLOAT_EQ(q->texBottom, 200.0f / 512);
    // Texel (0, 0) is the mean of the top-left 2 x 2 box, each quarter rounded down.
    auto quarters = [](std::initializer_list<u32> box) {
        u32 result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            u32 sum = 0;
            for (u32 p : box) sum += ((p >> shift) & 0xFF) >> 2;
            result |= sum << shift;
        }
        return result;
    };
    // Column 1 of row 0 comes from image columns 2 and 3. Alpha gives 4 * 63 = 252, green 4 + 4 =
    // 8, and blue 0 since 2 and 3 both round down to 0, so the texel is 0xFC000800.
    EXPECT_EQ(t.dxTexture->pixels()[1], quarters({at(2, 0), at(3, 0), at(2, 1), at(3, 1)}));
}

TEST_F(TextureTest, skinsFromTheFileInOrderOrOneCoveringTheImage)
{
    image("plain.tga", 64, 32);
    image("sheet.bmp", 64, 64);
    text("sheet.bmp.ini", skin(0, 0, 0, 31, 20) + skin(1, 32, 0, 31, 20, "origin_adjust_x=4\r\norigin_adjust_y=2\r\n") +
                              skin(2, 0, 32, 64, 32));
    mount();

    Texture plain("plain.tga", 0);
    // Without a skin file there is one skin, covering the image.
    ASSERT_EQ(plain.skins.size(), 1u);
    auto* q = static_cast<Quad*>(plain.skins[0]);
    EXPECT_EQ(q->pixelRect.right, 64);
    EXPECT_EQ(q->pixelRect.bottom, 32);
    EXPECT_EQ(plain.bHasAlpha, 1);
    // The image is 64 wide, but texture rows are still 256 texels apart.
    EXPECT_EQ(plain.dxTexture->pixels()[256 * 31 + 63], at(63, 31));

    Texture sheet("sheet.bmp", 0);
    ASSERT_EQ(sheet.skins.size(), 3u);
    EXPECT_EQ(sheet.bHasAlpha, 0);
    EXPECT_FLOAT_EQ(sheet.skins[0]->origin.x, -0.5f);
    // The odd width gives -0.5 and the x adjustment is subtracted: -0.5 - 4 = -4.5. The y
    // adjustment is added instead.
    EXPECT_FLOAT_EQ(sheet.skins[1]->origin.x, -4.5f);
    EXPECT_FLOAT_EQ(sheet.skins[1]->origin.y, 2.0f);
    EXPECT_EQ(static_cast<Quad*>(sheet.skins[2])->pixelRect.top, 32);
    EXPECT_EQ(Texture("sheet.bmp", TEXTURE_FORCE_ALPHA).bHasAlpha, 1);
}

// The fatal path releases the graphics device, so the texture is made in a child process that
// really ends with status 255, rather than unwound past a device that no longer exists.
TEST_F(TextureTest, missingSkinKeyIsFatal)
{
    // The threadsafe style runs the test binary again for the child, which therefore repeats the
    // set-up and mount() before it reaches the Texture.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    image("a.tga", 8, 8);
    // A stray section counts as one more skin, whose "left" is then missing.
    text("a.tga.ini", skin(0, 0, 0, 4, 4) + "[Frame]\r\nleft=4\r\n");
    mount();
    EXPECT_EXIT(Texture("a.tga", 0), ::testing::ExitedWithCode(255),
                "Error: Key 'left' could not be found in section 'Skin 1'.");
}

TEST_F(TextureTest, skinWithoutAreaIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    image("a.tga", 8, 8);
    // Skin 1 has width 0. Skin 0 is valid, so the message must name the right one.
    text("a.tga.ini", skin(0, 0, 0, 4, 4) + skin(1, 4, 0, 0, 4));
    mount();
    EXPECT_EXIT(Texture("a.tga", 0), ::testing::ExitedWithCode(255), "Error: Skin 1 of 'a.tga.ini' has no area.");
}

TEST_F(TextureTest, skinOutsideTheImageIsRefusedNamingTheSkinFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Edges that would pass the largest int.
    image("left.tga", 8, 8);
    // 2147483647 + 1 does not fit in an int, so an edge computed as left + width would turn
    // negative and seem to lie inside.
    text("left.tga.ini", skin(0, 0, 0, 4, 4) + skin(1, 2147483647, 0, 1, 4));
    image("top.tga", 8, 8);
    // Here the bottom edge, 2147483600 + 100, passes the largest int by 53.
    text("top.tga.ini", skin(0, 0, 0, 4, 4) + skin(1, 0, 2147483600, 4, 100));
    // An image split over tiles, with a skin past its right edge.
    image("split.tga", 300, 200);
    // Right edge 310 is past the image's 300, although tile 1 has texels to spare there: 310 - 253
    // = 57.
    text("split.tga.ini", skin(0, 0, 0, 4, 4) + skin(1, 290, 0, 20, 4));
    mount();
    for (const std::string name : {"left.tga", "top.tga", "split.tga"})
        EXPECT_EXIT(Texture(name, 0), ::testing::ExitedWithCode(255),
                    "Error: Skin 1 of '" + name + ".ini' lies outside the image.");
}

TEST_F(TextureTest, sixteenBitDisplayDithersUnlessTheTextureSaysNo)
{
    image("a.tga", 16, 16);
    mount();
    // Both settings must be in place before the textures are built, as dithering happens during
    // construction.
    qel->pQelGraphics->bpp = 16;
    qel->ditherDepth = 15;
    Texture dithered("a.tga", 0);
    Texture kept("a.tga", TEXTURE_NO_DITHER);
    EXPECT_EQ(dithered.dxTexture->pixels()[0] & 0x00070707u, 0u);
    // Blue 7 lies wholly in the three low bits that a 5-bit channel drops, so it survives only
    // without dithering.
    EXPECT_EQ(kept.dxTexture->pixels()[256 * 5 + 7], at(7, 5));
}

TEST_F(TextureTest, blankTextureClearsToTheColourMaskOrZero)
{
    Texture blank(64, 32);
    ASSERT_EQ(blank.skins.size(), 1u);
    EXPECT_EQ(static_cast<Quad*>(blank.skins[0])->pixelRect.right, 64);
    // A null rectangle means the whole texture, including the texels beyond the 64 x 32 asked for.
    // The mask colour is white with zero alpha.
    blank.clear(nullptr, true);
    const u32* texels = blank.dxTexture->pixels();
    for (i32 i = 0; i < blank.realWidth * blank.realHeight; i++) ASSERT_EQ(texels[i], 0x00FFFFFFu) << i;
    // Bottom comes before right in this type. The ends are exclusive, so columns 1 and 2 of rows 2
    // and 3 are cleared, and the checks probe just inside and just outside.
    const QuadRect corner{1, 2, 4, 3};  // left, top, bottom, right
    blank.clear(&corner, false);
    EXPECT_EQ(texels[2 * blank.realWidth + 1], 0u);
    EXPECT_EQ(texels[3 * blank.realWidth + 2], 0u);
    EXPECT_EQ(texels[3 * blank.realWidth + 3], 0x00FFFFFFu);
    EXPECT_EQ(texels[4 * blank.realWidth + 1], 0x00FFFFFFu);
}

}  // namespace
