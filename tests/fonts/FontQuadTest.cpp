// Bitmap fonts: loading glyphs, reading escapes, measuring, composing accents and drawing,
// checked on the pixels of the back buffer.
#include <string>

#include "FontFixture.h"
#include "core/files/MemoryIniFile.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Renderable.h"
#include "support/FatalErrorCatcher.h"

namespace {

using namespace fixture;


class FontQuadTest : public FontFixture {};

TEST_F(FontQuadTest, texturesFillSymbolsInOrderPassingOverTheBlank)
{
    FontQuad* font = emptyFont();
    EXPECT_EQ(font->nextSymbolToLoad, 33);
    Texture* first = texture("three.tga", {A, B, C});
    font->addSourceTexture(first, 0x1E);
    EXPECT_EQ(font->symbolData[0x1E].pQuad, first->skins[0]);
    EXPECT_EQ(font->symbolData[0x1F].pQuad, first->skins[1]);
    EXPECT_EQ(font->symbolData[0x20].pQuad, nullptr);  // skin 2 arrived at the blank
    EXPECT_EQ(font->nextSymbolToLoad, 0x21);

    font->letterSpacing = 3;
    Texture* more = texture("more.tga", {e, A});
    font->addSourceTexture(more, FontQuad::CONTINUE_SYMBOLS);
    EXPECT_EQ(font->symbolData[0x21].pQuad, more->skins[0]);
    EXPECT_EQ(font->symbolData[0x22].pQuad, more->skins[1]);
    EXPECT_EQ(font->symbolData[0x1E].spacing, 1);  // the spacing in force when each was loaded
    EXPECT_EQ(font->symbolData[0x22].spacing, 3);
    // Glyphs hang from their top-left corner.
    EXPECT_EQ(more->skins[1]->origin, (Vector3{-2.5f, 4, 0}));
    EXPECT_EQ(font->lineHeight, 8);

    // Without an "A" the capitals' height is that of "a"; an "A" takes over.
    font->addSourceTexture(texture("a.tga", {e}), 'a');
    EXPECT_EQ(font->capitalHeight, 6);
    font->addSourceTexture(texture("capital.tga", {A}), 'A');
    EXPECT_EQ(font->capitalHeight, 8);

    Texture* overflowing = texture("over.tga", {A, B});
    EXPECT_NE(fatalMessageOf([&] { font->addSourceTexture(overflowing, 1023); })
                  .find("Statement: nextSymbolToLoad<NUMSYMBOLS"),
              std::string::npos);
    EXPECT_EQ(font->symbolData[1023].pQuad, overflowing->skins[0]);
}

TEST_F(FontQuadTest, symbolsAreBytesAndEscapesStayInsideTheTextAndTheTable)
{
    FontQuad* font = emptyFont();
    struct Case {
        std::string text;
        i32 start;
        u16 code;
        i32 end;  // position after the call
    };
    const Case cases[] = {
        {"A", 0, 'A', 0},
        {"\xE9", 0, 0xE9, 0},                 // bytes are unsigned
        {"x\x1F\x81\x82y", 1, 386, 3},        // 256 + 1 * 128 + 2
        {"\x1F\x80\x80", 0, 256, 2},
        {"\x1F\x85\xFF", 0, 1023, 2},         // the last code of the table
        {"\x1F\x86\x80", 0, 0x1F, 0},         // past the table: the escape byte stands for itself
        {"\x1F\x81", 0, 0x1F, 0},             // cut short by the end of the text
        {"A\x1F", 1, 0x1F, 1},
    };
    for (const Case& c : cases) {
        i32 position = c.start;
        EXPECT_EQ(font->nextSymbol(c.text, position), c.code) << c.text;
        EXPECT_EQ(position, c.end) << c.text;
    }
}

TEST_F(FontQuadTest, measuringAddsWidthsAndSpacingAndStopsAtTheMaximum)
{
    FontQuad* font = fixtureFont();
    EXPECT_EQ(font->lineHeight, LINE_HEIGHT);
    EXPECT_EQ(font->capitalHeight, 8);
    struct Case {
        std::string text;
        i32 width, height;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"AB", 5 + 1 + 6 + 1, 8},
        {" ", 4, 0},                         // a blank: spaceWidth and no spacing
        {"Ae", 6 + 5, 8},
        {"q", 4, 0},                         // no glyph: a blank
        {"\x01", 8, 7},                      // an icon
        {"\x1F\x81\x82", 9 + 2, 8},          // escaped, spacing of its own texture
        {"\xE9", 5, 6},                      // measured as its base
        {"\x1F\x81", 4 + 4, 0},              // a cut-off escape: two symbols without glyphs
    };
    for (const Case& c : cases) {
        const TextSize size = font->measureText(c.text);
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }

    struct Limited {
        std::string text;
        i32 maxWidth, width, stoppedAt;
    };
    const Limited limited[] = {
        {"AB", 5, 0, 0},                     // not even A with its spacing
        {"AB", 6, 6, 1},
        {"AB", 12, 6, 1},
        {"AB", 13, 13, 13},                  // everything fits: the maximum is left alone
        {"A\x1F\x81\x82", 10, 6, 3},         // an escape is reported at its last byte
    };
    for (const Limited& c : limited) {
        i32 max = c.maxWidth;
        EXPECT_EQ(font->measureText(c.text, &max).width, c.width) << c.text << " " << c.maxWidth;
        EXPECT_EQ(max, c.stoppedAt) << c.text << " " << c.maxWidth;
    }

    EXPECT_EQ(font->measureSpans("A\x1E{FF0000}B\x1E{000001}C").width, 6 + 7 + 5);
    EXPECT_EQ(font->measureSpans("A\x1E{FF0000}B").height, 8);
    EXPECT_EQ(font->measureSpans("A\x1E{FF").width, 6);  // markup cut short is dropped
    EXPECT_EQ(font->measureSpans("").width, 0);
}

TEST_F(FontQuadTest, configurationGivesTheCacheLifetime)
{
    EXPECT_EQ(emptyFont()->cacheTTLframes, 2);
    EXPECT_EQ(qel->pConfig->getInt("FontQuad", "cacheTTLframes"), 2);  // the default is written
    qel->pConfig->setInt("FontQuad", "cacheTTLframes", 5);
    EXPECT_EQ(emptyFont()->cacheTTLframes, 5);
}

TEST_F(FontQuadTest, compositesTakeTheBaseAndPlaceTheAccent)
{
    FontQuad* font = fixtureFont();
    const FontSymbol& eAcute = font->symbolData[0xE9];
    EXPECT_EQ(eAcute.pQuad, font->symbolData[u8('e')].pQuad);
    EXPECT_EQ(eAcute.pAccentQuad, font->symbolData[0xB4].pQuad);
    EXPECT_EQ(eAcute.accentX, 1);  // (4 + 1 - 3) / 2: centred
    EXPECT_EQ(eAcute.accentY, 3);  // 2 - accentOffsetSmall (0) + 1
    EXPECT_EQ(eAcute.spacing, 1);
    const FontSymbol& cCedilla = font->symbolData[0xC7];
    EXPECT_EQ(cCedilla.accentX, 1);  // (4 + 1 - 2) / 2
    EXPECT_EQ(cCedilla.accentY, 0);

    font->setCompositeChar(0xC0, 'A', 0x60, FontQuad::AUTO_ACCENT_OFFSET);
    EXPECT_EQ(font->symbolData[0xC0].accentY, 2);  // capitals: 2 - accentOffsetCapital (1) + 1
    // A base without a glyph is a blank of spaceWidth.
    font->setCompositeChar(0xF1, 'n', 0x60, FontQuad::AUTO_ACCENT_OFFSET);
    EXPECT_EQ(font->symbolData[0xF1].accentX, 1);  // (4 + 1 - 3) / 2

    EXPECT_NE(fatalMessageOf([&] { font->setCompositeChar(0xD1, 'N', 0x98, 0); })
                  .find("Statement: symbolData[c].pAccentQuad!=NULL"),
              std::string::npos);
    // The table's first composite already needs the diaeresis, which this font lacks.
    EXPECT_NE(fatalMessageOf([&] { font->setCompositeChars(); }).find("symbolData[c].pAccentQuad!=NULL"),
              std::string::npos);
}

// Expects the picture's rectangle at the pixel (x, y) of the back buffer.
void expectGlyphAt(const std::vector<u32>& pixels, const GlyphRect& glyph, int x, int y, const char* name)
{
    int wrong = 0;
    for (int gy = 0; gy < glyph.height; ++gy)
        for (int gx = 0; gx < glyph.width; ++gx)
            if (FontFixture::at(pixels, x + gx, y + gy) != FontFixture::texel(glyph.left + gx, glyph.top + gy)) ++wrong;
    EXPECT_EQ(wrong, 0) << name << " at " << x << "," << y;
}

TEST_F(FontQuadTest, aLineIsDrawnGlyphByGlyphOrFromTheCacheWithTheSamePixels)
{
    FontQuad* font = fixtureFont();
    const std::string line = "AB\x01 \x1F\x81\x82" "C";
    std::vector<u32> direct = drawn([&] { font->drawAt(10, 20, 0, 0xFFFFFFFF, FONT_NO_CACHE, line); });
    // Pen x from 330 (world 10), top row 220 (world 20).
    expectGlyphAt(direct, A, 330, 220, "A");
    expectGlyphAt(direct, B, 336, 220, "B");
    expectGlyphAt(direct, ICON1, 343, 220, "icon 1");
    expectGlyphAt(direct, ESCAPED, 355, 220, "symbol 386");
    expectGlyphAt(direct, C, 366, 220, "C");
    EXPECT_EQ(at(direct, 335, 220), 0xFF000000u);  // the spacing after A
    EXPECT_EQ(litBox(direct), (Box{330, 220, 369, 227}));
    EXPECT_EQ(childCount(font->cacheEntries), 0);

    std::vector<u32> cached = drawn([&] { font->drawAt(10, 20, 0, 0xFFFFFFFF, 0, line); });
    EXPECT_EQ(childCount(font->cacheEntries), 256 / (LINE_HEIGHT + 1));
    EXPECT_TRUE(cached == direct);

    // Colour modulates the glyphs.
    std::vector<u32> red = drawn([&] { font->drawAt(10, 20, 0, 0xFFFF0000, 0, line); });
    EXPECT_EQ(at(red, 336, 220), 0xFF000000u | (texel(8, 0) & 0xFF0000));
}

TEST_F(FontQuadTest, flagsAlignTheTextOnItsPosition)
{
    FontQuad* font = fixtureFont();
    // "AB" measures 13 and lights 12 columns and 8 rows.
    struct Case {
        i32 flags;
        int left, top;
    };
    const Case cases[] = {
        {0, 320, 240},
        {FONT_CENTER, 320 - 6, 240},             // half of 13, towards zero
        {FONT_RIGHT, 320 - 13, 240},             // ends at the position, spacing included
        {FONT_CENTER | FONT_RIGHT, 320 - 19, 240},
        {FONT_MIDDLE, 320, 240 - 5},             // half the line height
        {FONT_BOTTOM, 320, 240 - 10},
        {FONT_CAPITALS, 320, 240 - 8},
        {FONT_MIDDLE | FONT_BOTTOM | FONT_CAPITALS, 320, 240 - 23},
        {2, 320, 240},                           // no meaning
    };
    for (const Case& c : cases) {
        const Box box = litBox(drawn([&] { font->drawAt(0, 0, 0, 0xFFFFFFFF, c.flags, "AB"); }));
        EXPECT_EQ(box, (Box{c.left, c.top, c.left + 11, c.top + 7})) << "flags " << c.flags;
    }
}

TEST_F(FontQuadTest, accentsAreDrawnAboveAndBelowTheirBaseLetters)
{
    FontQuad* font = fixtureFont();
    for (i32 flags : {i32(FONT_NO_CACHE), 0}) {
        // e acute: the accent 3 and 2 units above the top line, one unit in; then the e.
        std::vector<u32> eAcute = drawn([&] { font->drawAt(0, 0, 0, 0xFFFFFFFF, flags, "\xE9\xE9\xE9\xE9"); });
        expectGlyphAt(eAcute, ACUTE, 321, 237, "acute");
        expectGlyphAt(eAcute, e, 320, 240, "e");
        expectGlyphAt(eAcute, ACUTE, 326, 237, "second acute");
        EXPECT_EQ(litBox(eAcute), (Box{320, 237, 338, 245}));

        // C cedilla: the cedilla starts at the top line; C covers it and its hook shows below.
        std::vector<u32> cCedilla = drawn([&] { font->drawAt(0, 0, 0, 0xFFFFFFFF, flags, "\xC7"); });
        expectGlyphAt(cCedilla, C, 320, 240, "C");
        expectGlyphAt(cCedilla, GlyphRect{CEDILLA.left, CEDILLA.top + 8, 2, 2}, 321, 248, "cedilla hook");
        EXPECT_EQ(litBox(cCedilla), (Box{320, 240, 323, 249}));
    }
}

TEST_F(FontQuadTest, shadowsAreDrawnFirstWhenSwitchedOn)
{
    FontQuad* font = fixtureFont();
    for (u8 shadows : {u8(0), u8(1)}) {
        graphics().bDrawShadows = shadows;
        std::vector<u32> pixels =
            drawn([&] { font->drawShadowedAt(0, 0, 0, 0xFFFFFFFF, 0, "A", 2, -2, 0, 0xFF0000FF); });
        expectGlyphAt(pixels, A, 320, 240, "text");
        // The shadow's corner, 2 right and 2 down, shows where the text does not cover it.
        const u32 shadowCorner = at(pixels, 320 + 5 + 1, 240 + 8 + 1);
        EXPECT_EQ(shadowCorner, shadows ? 0xFF000000u | (texel(4, 7) & 0xFF) : 0xFF000000u) << int(shadows);
    }
}

}  // namespace
