// The font's cache of rendered lines: when lines go through it, rows and their lifetimes, further
// cache textures, refilling, long lines drawn in parts, halved fonts and the report at the end.
#include <string>

#include "FontFixture.h"
#include "media/text/FontQuadCacheEntry.h"
#include "media/graphics/Quad.h"

namespace {

using namespace fixture;

// Draws lines through FontQuad::drawAt, then inspects the font's lists of cache textures and
// entries and the cached texels themselves. Rows age by qel->frameCount, which the tests move by
// hand to keep a row or let it expire. Entries are looked up by position, so the checks also rely
// on the order in which rows are handed out. A row is one line height plus one texel, so a texture
// holds 256 / 11 = 23 rows and leaves 3 texels over.
constexpr int ROWS = 256 / (LINE_HEIGHT + 1);

class FontCacheTest : public FontFixture {
protected:
    void SetUp() override
    {
        // The base set-up starts the engine, which the font and its textures need, so it comes
        // first.
        FontFixture::SetUp();
        font = fixtureFont();
        font->bCacheClearWhite = 1;
    }

    void draw(const std::string& text, i32 flags = 0)
    {
        drawn([&] { font->drawAt(0, 0, 0, 0xFFFFFFFF, flags, text); });
    }

    // Counts along the list, where the rows of the first texture come before those of the second:
    // entry(ROWS) is the second texture's first row. Past the end the result is null.
    FontQuadCacheEntry* entry(int i)
    {
        BasicLink* n = font->cacheEntries.firstChild;
        while (n && i-- > 0) n = n->next;
        return static_cast<FontQuadCacheEntry*>(n);
    }

    // Texel (x, y) is at index y * 256 + x. The texture asked for must already exist, so a cached
    // line has to be drawn first.
    const u32* cachePixels(int texture = 0)
    {
        BasicLink* n = font->cacheTextures.firstChild;
        while (n && texture-- > 0) n = n->next;
        return static_cast<Texture*>(n)->dxTexture->pixels();
    }

    // Owned by the fixture's fonts list, so it dangles once that list is cleared.
    FontQuad* font = nullptr;
};

TEST_F(FontCacheTest, onlyLinesOfFourBytesOrMoreWithBothSwitchesOnAreCached)
{
    struct Case {
        const char* name;
        std::string text;
        i32 flags;
        u8 deviceSwitch, fontSwitch;
        bool cached;
    };
    // The last three texts have five bytes, enough to be cached, so only the flag or the switch
    // can keep them out.
    const Case cases[] = {
        {"three bytes", "ABC", 0, 1, 1, false},
        {"four bytes", "ABCA", 0, 1, 1, true},
        {"flag 128", "ABCAB", FONT_NO_CACHE, 1, 1, false},
        {"device switch off", "ABCAB", 0, 0, 1, false},
        {"font switch off", "ABCAB", 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        // A new font for each case starts with an empty cache, so the count belongs to this draw
        // alone.
        FontQuad* f = fixtureFont();
        graphics().bEnableFontCache = c.deviceSwitch;
        f->bCacheAllowed = c.fontSwitch;
        drawn([&] { f->drawAt(0, 0, 0, 0xFFFFFFFF, c.flags, c.text); });
        EXPECT_EQ(childCount(f->cacheTextures), c.cached ? 1 : 0) << c.name;
    }
}

TEST_F(FontCacheTest, aCacheTextureIsCutIntoRowsOneLineHigh)
{
    draw("ABCA");
    ASSERT_EQ(childCount(font->cacheTextures), 1);
    ASSERT_EQ(childCount(font->cacheEntries), ROWS);
    EXPECT_NE(engine.log().find("FontQuad::createCacheTexture(): Creating new cache texture (23 cache entries)."),
              std::string::npos);
    // Unfilled rows keep their full size: row 1 spans 11 to 22 and row 22 spans 242 to 253.
    for (int i = 1; i < ROWS; ++i) {
        const QuadRect r = entry(i)->pQuad->pixelRect;
        EXPECT_EQ(r.top, i * (LINE_HEIGHT + 1));
        EXPECT_EQ(r.bottom, (i + 1) * (LINE_HEIGHT + 1));
        EXPECT_EQ(r.right, 256);
    }
    // The filled row covers the line without the spacing after its last symbol: 6 + 7 + 5 + 5.
    const QuadRect filled = entry(0)->pQuad->pixelRect;
    EXPECT_EQ(filled.right, 23);
    EXPECT_EQ(filled.bottom, 8);
    EXPECT_EQ(entry(0)->text, "ABCA");
    EXPECT_EQ(cachePixels()[0], texel(A.left, A.top));
    EXPECT_EQ(cachePixels()[5], 0x00FFFFFFu);  // the spacing stays clear, transparent white
}

TEST_F(FontCacheTest, aRowKeepsItsLineForTheLifetimeAfterItsLastDraw)
{
    qel->frameCount = 10;
    draw("ABCA");
    // Row 0 was last used in frame 10. An age of 2 still holds it, so BBBB goes to row 1; in frame
    // 13 its age is 3 and CCCC may take it.
    qel->frameCount = 12;  // within 2 frames: the row is taken
    draw("BBBB");
    EXPECT_EQ(entry(1)->text, "BBBB");
    qel->frameCount = 13;
    draw("CCCC");
    EXPECT_EQ(entry(0)->text, "CCCC");
    EXPECT_EQ(entry(1)->text, "BBBB");

    // Drawing a line again only marks it used; its pixels are not written again.
    const_cast<u32*>(cachePixels())[11 * 256 + 0] = 0xFF123456u;
    // The planted texel is the first of row 1, where BBBB lies, so writing the glyphs again would
    // replace it.
    qel->frameCount = 14;
    draw("BBBB");
    EXPECT_EQ(entry(1)->lastUsedFrame, 14);
    EXPECT_EQ(cachePixels()[11 * 256 + 0], 0xFF123456u);
    // A line is found even after its row expired, as long as no other took it.
    qel->frameCount = 40;
    draw("CCCC");
    EXPECT_EQ(entry(0)->lastUsedFrame, 40);
    EXPECT_EQ(childCount(font->cacheTextures), 1);
}

TEST_F(FontCacheTest, moreLinesInAFrameThanRowsMakeASecondCacheTexture)
{
    qel->frameCount = 5;
    std::vector<std::string> lines;
    // The counts of B and C together make each line different: i = 0 gives ABBBC, i = 7 gives five
    // B and two C. All 24 are drawn in one frame, so no row can expire in between.
    for (int i = 0; i <= ROWS; ++i) lines.push_back(std::string(1, 'A').append(size_t(i % 5 + 3), 'B').append(size_t(i / 5 + 1), 'C'));
    drawn([&] {
        for (const std::string& line : lines) font->drawAt(0, 0, 0, 0xFFFFFFFF, 0, line);
    });
    EXPECT_EQ(childCount(font->cacheTextures), 2);
    EXPECT_EQ(childCount(font->cacheEntries), 2 * ROWS);
    EXPECT_EQ(entry(ROWS)->text, lines.back());
    EXPECT_EQ(entry(ROWS)->pQuad->getTexture(), static_cast<Texture*>(font->cacheTextures.lastChild));
    EXPECT_EQ(cachePixels(1)[0], texel(A.left, A.top));
}

TEST_F(FontCacheTest, aRefilledRowShowsNothingOfTheLongerLineBefore)
{
    draw("ABCAB");
    qel->frameCount += 3;
    draw("CACA");
    ASSERT_EQ(entry(0)->text, "CACA");
    const QuadRect r = entry(0)->pQuad->pixelRect;
    EXPECT_EQ(r.right, 5 + 6 + 5 + 5);  // C, A, C with their spacing, then A
    EXPECT_EQ(cachePixels()[0], texel(C.left, C.top));
    // ABCAB was 6 + 7 + 5 + 6 + 6 = 30 wide and CACA is 21, so columns 21 to 29 would show any
    // remains. The full row height is checked, including the texel between rows.
    for (int x = r.right; x < 40; ++x)
        for (int y = 0; y < LINE_HEIGHT + 1; ++y) ASSERT_EQ(cachePixels()[y * 256 + x], 0x00FFFFFFu) << x << "," << y;
}

TEST_F(FontCacheTest, aRowThatHeldOnlyBlanksCanBeFilledAgain)
{
    draw("    ");
    EXPECT_EQ(entry(0)->pQuad->pixelRect.bottom, 0);  // blanks have no height
    // Three frames exceed the lifetime of 2, so the row is free. It has to get its height back
    // before the new line can show.
    qel->frameCount += 3;
    draw("ABCA");
    EXPECT_EQ(entry(0)->text, "ABCA");
    EXPECT_EQ(cachePixels()[0], texel(A.left, A.top));
}

TEST_F(FontCacheTest, longLinesAreDrawnInPartsThatNeverCutAnEscape)
{
    const std::string escape386 = "\x1F\x81\x82", escape387 = "\x1F\x81\x83";  // 11 and 252 wide
    std::string manyEscapes;
    for (int i = 0; i < 30; ++i) manyEscapes += escape386;
    struct Case {
        const char* name;
        std::string text;
    };
    // The widths are 291, 330, 258 and 310, all too wide for one row. The third text has four
    // bytes, so a cut at its middle would fall inside the escape.
    const Case cases[] = {
        {"plain letters", std::string(40, 'B') + "AC"},
        {"escapes only", manyEscapes},
        {"an escape first, its middle the text's", escape387 + "A"},
        {"letters between escapes", escape387 + "\xE9\xE9" + escape386 + escape386 + "ABAB"},
    };
    for (const Case& c : cases) {
        FontQuad* f = fixtureFont();
        ASSERT_GE(f->measureText(c.text).width, 256) << c.name;
        // The uncached drawing is the reference. Starting at pixel 20, even the widest line ends
        // at 350, well inside the screen.
        const std::vector<u32> direct = drawn([&] { f->drawAt(-300, 0, 0, 0xFFFFFFFF, FONT_NO_CACHE, c.text); });
        const std::vector<u32> parts = drawn([&] { f->drawAt(-300, 0, 0, 0xFFFFFFFF, 0, c.text); });
        EXPECT_TRUE(parts == direct) << c.name;
        for (BasicLink* n = f->cacheEntries.firstChild; n; n = n->next) {
            const std::string& part = static_cast<FontQuadCacheEntry*>(n)->text;
            // Rows that were never filled have no text to check.
            if (part.empty()) continue;
            EXPECT_LT(f->measureText(part).width, 256) << c.name;
            // Every escape arrives whole: none reads as a bare escape byte.
            for (i32 i = 0; size_t(i) < part.size(); ++i) EXPECT_NE(f->nextSymbol(part, i), 0x1F) << c.name;
        }
    }
}

TEST_F(FontCacheTest, aFontWithHalvedGlyphTexturesDrawsGlyphByGlyph)
{
    FontQuad* halved = emptyFont();
    // Wider than the 256 texels a texture may have here: loaded at half size.
    Texture* big = texture("big.tga", {A, B, GlyphRect{300, 0, 8, 8}}, TEXTURE_HALVE, 512, 64);
    ASSERT_EQ(big->scaleFactor, 2);
    halved->addSourceTexture(big, 'A');
    const Box box = litBox(drawn([&] { halved->drawAt(0, 0, 0, 0xFFFFFFFF, 0, "ABCABC"); }));
    EXPECT_EQ(childCount(halved->cacheTextures), 0);
    // The glyphs appear at full size despite the halved texture. Two rounds of 6 + 7 + 9 make 44;
    // taking off the last spacing and one for the inclusive edge gives 362.
    EXPECT_EQ(box, (Box{320, 240, 320 + 2 * (6 + 7 + 9) - 2, 247}));
}

TEST_F(FontCacheTest, theFontReportsItsCacheWhenDeleted)
{
    draw("ABCA");
    qel->bRelease = 0;
    // Deleting the font writes the report, so the log is read only after this. The second font
    // never draws and must report zero textures.
    fonts.clear();
    FontQuad* unused = emptyFont();
    (void)unused;
    fonts.clear();
    const std::string log = engine.log();
    EXPECT_NE(log.find("FontQuad::~FontQuad(): Cache usage: 1 textures (23 entries).\r\n"), std::string::npos);
    EXPECT_NE(log.find("FontQuad::~FontQuad(): Contents: ABCA\r\n"), std::string::npos);
    EXPECT_NE(log.find("FontQuad::~FontQuad(): Cache usage: 0 textures (0 entries).\r\n"), std::string::npos);
}

}  // namespace
