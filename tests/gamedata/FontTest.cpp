// The bitmap fonts: every glyph the font check and the texts need, accents that the font code's
// automatic placement puts plainly above their letters, and words that stay apart on the screen.
#include "StagedData.h"

#include "language/Language.h"
#include "language/TextTableData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {
// Coverage of a half or more: what a player plainly sees once the screen has scaled the picture.
constexpr std::uint32_t visibleAlpha = 128;

struct Glyph {
    StagedData::Skin rect;
    int inkTop = -1, inkBottom = -1;  // rows inside the rectangle; -1 without ink
    int inkLeft = -1, inkRight = -1;  // columns likewise
    int seenTop = -1, seenBottom = -1;  // rows of visible ink; -1 without
    int seenTexels = 0;
    std::vector<std::uint8_t> alpha = {};  // rect.width x rect.height, top row first
    int at(int x, int y) const { return alpha[static_cast<size_t>(y) * rect.width + x]; }
};

struct Font {
    const char* name;
    std::map<int, Glyph> glyphs;  // by symbol code
    int accentOffsetCapital = 0, accentOffsetSmall = 0;
    int spaceWidth = 0, letterSpacing = 0;  // as the loader sets them up
};

std::vector<Glyph> glyphsOf(const StagedData& data, const std::string& name) {
    const auto img = StagedData::decodeTga(data.readArchiveFile(name));
    std::vector<Glyph> out;
    for (const auto& s : data.skinsOf(name, img.width, img.height)) {
        Glyph g{s};
        g.alpha.resize(static_cast<size_t>(s.width) * s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const std::uint32_t p = img.at(s.left + x, s.top + y);
                EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << name << ": glyph pixels are white, coverage in alpha";
                g.alpha[static_cast<size_t>(y) * s.width + x] = static_cast<std::uint8_t>(p >> 24);
                if ((p >> 24) >= visibleAlpha) {
                    if (g.seenTop < 0) g.seenTop = y;
                    g.seenBottom = y;
                    ++g.seenTexels;
                }
                if ((p >> 24) == 0) continue;
                if (g.inkTop < 0) g.inkTop = y;
                g.inkBottom = y;
                if (g.inkLeft < 0 || x < g.inkLeft) g.inkLeft = x;
                g.inkRight = std::max(g.inkRight, x);
            }
        out.push_back(g);
    }
    return out;
}

// Symbols as the font's addSourceTexture hands them out: skin i is symbol first + i, and the skin
// arriving at the blank (0x20) is passed over.
void addTexture(Font& font, const std::vector<Glyph>& glyphs, int& next) {
    for (const Glyph& g : glyphs) {
        if (next != 0x20) font.glyphs[next] = g;
        ++next;
    }
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = StagedData::locate();
        if (!data) GTEST_SKIP() << "no generated game data (build with ZK4_GAMEDATA=ON)";
        int next = 0;
        small = {"small", {}, 0, 2, 3, 1};
        addTexture(small, glyphsOf(*data, "gfx/font/font-small.tga"), next);
        next = 0;
        medium = {"medium", {}, 4, 6, 5, 0};
        addTexture(medium, glyphsOf(*data, "gfx/font/font-medium.tga"), next);
        next = 0;
        large = {"large", {}, 8, 12, 8, 1};
        addTexture(large, glyphsOf(*data, "gfx/font/font-large-1.tga"), next);
        addTexture(large, glyphsOf(*data, "gfx/font/font-large-2.tga"), next);
        next = 33;
        tiny = {"tiny", {}, 0, 0, 3, 1};
        addTexture(tiny, glyphsOf(*data, "gfx/font/font-tiny.tga"), next);
    }
    std::optional<StagedData> data;
    Font tiny, small, medium, large;
};

TEST_F(FontTest, EveryTextInEveryLanguageFindsItsGlyphs) {
    // The start-up font check walks the first four languages; Spanish is shown without being
    // checked, so it is held to the same rule here. The large font is checked before composition,
    // so its own glyphs must cover every accented letter.
    for (const Font* font : {&small, &medium, &large}) {
        for (int language = 0; language < LANGUAGE_MAX; ++language) {
            for (int row = 0; row < TEXT_ROW_COUNT; ++row) {
                const auto* text = reinterpret_cast<const unsigned char*>(textTableData[language][row]);
                for (size_t i = 0; text[i]; ++i) {
                    int symbol = text[i];
                    if (symbol == 0x1F && text[i + 1] && text[i + 2]) {
                        symbol = ((text[i + 1] & 0x7F) * 128 | (text[i + 2] & 0x7F)) + 256;
                        i += 2;
                    }
                    if (symbol == 0x20 || symbol == 0x1E) continue;
                    EXPECT_TRUE(font->glyphs.count(symbol))
                        << font->name << " lacks 0x" << std::hex << symbol << std::dec << " for text " << language
                        << "-" << row << " (" << textTableData[language][row] << ")";
                }
            }
        }
    }
}

TEST_F(FontTest, CheckedFontsDrawEveryLatin1LetterAndTheIcons) {
    // Player names and any text the table may gain: the whole Latin-1 letter set has ink.
    std::vector<int> needed = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
    for (int c = 0x21; c <= 0x7E; ++c) needed.push_back(c);
    for (int c = 0xA1; c <= 0xFF; ++c)
        if (c != 0xAD) needed.push_back(c);  // the soft hyphen may be invisible
    for (const Font* font : {&small, &medium, &large}) {
        for (int c : needed) {
            const auto it = font->glyphs.find(c);
            ASSERT_NE(it, font->glyphs.end()) << font->name << " lacks 0x" << std::hex << c;
            EXPECT_GE(it->second.inkTop, 0) << font->name << " draws nothing for 0x" << std::hex << c;
        }
        // Composition inputs: the accents and the dotless i.
        for (int c : {0x60, 0xB4, 0x88, 0x98, 0xA8, 0xB0, 0xB8, 0x7F})
            EXPECT_GE(font->glyphs.at(c).inkTop, 0) << font->name << " 0x" << std::hex << c;
        EXPECT_FALSE(font->glyphs.count(0x20)) << font->name;
        EXPECT_LT(font->glyphs.rbegin()->first, 256) << font->name;
    }
}

TEST_F(FontTest, TinyFontStartsAtExclamationMarkAndDrawsTheVersionLabel) {
    EXPECT_EQ(tiny.glyphs.begin()->first, 0x21);
    EXPECT_EQ(tiny.glyphs.rbegin()->first, 0x7E);
    for (char c : std::string("ZK4v2.80int")) EXPECT_GE(tiny.glyphs.at(c).inkTop, 0) << c;
}

TEST_F(FontTest, GlyphsHangFromOneTopLineWithCapitalsAtTheHeadroom) {
    // Capitals start where the accent offsets leave room above them.
    for (const Font* font : {&small, &medium, &large}) {
        const int capTop = font->glyphs.at('H').inkTop;
        EXPECT_EQ(capTop, font->accentOffsetCapital) << font->name;
        EXPECT_EQ(font->glyphs.at('E').inkTop, capTop) << font->name;
        // Letters without descenders end at the same baseline: "capitals stand on y" uses A's height.
        EXPECT_EQ(font->glyphs.at('A').rect.height, font->glyphs.at('H').rect.height) << font->name;
        EXPECT_EQ(font->glyphs.at('x').rect.height, font->glyphs.at('H').rect.height) << font->name;
        EXPECT_GT(font->glyphs.at('g').rect.height, font->glyphs.at('H').rect.height) << font->name;
    }
}

struct Composite {
    int code, base, accent;
    bool cedilla;
};

std::vector<Composite> composites() {
    std::vector<Composite> list = {{0x9F, 'Y', 0xA8, false}, {0xC7, 'C', 0xB8, true}, {0xD1, 'N', 0x98, false},
                                   {0xDD, 'Y', 0xB4, false}, {0xE7, 'c', 0xB8, true}, {0xF1, 'n', 0x98, false},
                                   {0xFD, 'y', 0xB4, false}, {0xFF, 'y', 0xA8, false}};
    const int six[] = {0x60, 0xB4, 0x88, 0x98, 0xA8, 0xB0};
    const int fourVowel[] = {0x60, 0xB4, 0x88, 0xA8};
    const int five[] = {0x60, 0xB4, 0x88, 0x98, 0xA8};
    for (int k = 0; k < 6; ++k) list.push_back({0xC0 + k, 'A', six[k], false});
    for (int k = 0; k < 6; ++k) list.push_back({0xE0 + k, 'a', six[k], false});
    for (int k = 0; k < 4; ++k) {
        list.push_back({0xC8 + k, 'E', fourVowel[k], false});
        list.push_back({0xCC + k, 'I', fourVowel[k], false});
        list.push_back({0xD9 + k, 'U', fourVowel[k], false});
        list.push_back({0xE8 + k, 'e', fourVowel[k], false});
        list.push_back({0xEC + k, 0x7F, fourVowel[k], false});
        list.push_back({0xF9 + k, 'u', fourVowel[k], false});
    }
    for (int k = 0; k < 5; ++k) {
        list.push_back({0xD2 + k, 'O', five[k], false});
        list.push_back({0xF2 + k, 'o', five[k], false});
    }
    return list;
}

TEST_F(FontTest, ComposedAccentsReadPlainlyJustAboveTheirLettersAndCedillasBelow) {
    // Measured in visible ink: a faint fringe is not what a player reads (the n of the Spanish
    // language name once wore a tiny, faint tilde floating well above it).
    const auto table = composites();
    ASSERT_EQ(table.size(), 54u);
    for (const Font* font : {&small, &medium, &large}) {
        for (const Composite& c : table) {
            char trace[64];
            std::snprintf(trace, sizeof trace, "%s composite 0x%02X", font->name, c.code);
            SCOPED_TRACE(trace);
            const Glyph& base = font->glyphs.at(c.base);
            const Glyph& accent = font->glyphs.at(c.accent);
            // Centred with trunc((base + 1 - accent) / 2): wider accents would start left of the letter.
            EXPECT_GE(static_cast<int>((base.rect.width + 1 - accent.rect.width) / 2.0), 0);
            // Big enough to read at a glance: three visible texels, the diaeresis one for each dot.
            EXPECT_GE(accent.seenTexels, c.accent == 0xA8 ? 2 : 3) << "mark too faint or too small";
            if (c.cedilla) {
                // Placed with its top on the base's top line: the hook hangs below the letter,
                // attached to it.
                EXPECT_GT(accent.seenBottom, base.seenBottom);
                EXPECT_LE(accent.seenTop, base.seenBottom + 1) << "cedilla hangs loose below its letter";
                continue;
            }
            const bool smallLetter = (c.base >= 'a' && c.base <= 'z') || c.base == 0x7F;
            const int offset = smallLetter ? font->accentOffsetSmall : font->accentOffsetCapital;
            const int accentY = accent.rect.height - offset + 1;  // its top, above the top line
            const int lastSeenRow = accent.seenBottom - accentY;  // in the base's rows
            EXPECT_LT(lastSeenRow, base.seenTop) << "accent overlaps its letter";
            EXPECT_GE(lastSeenRow, base.seenTop - 2) << "accent floats more than a row above its letter";
        }
    }
}
TEST_F(FontTest, TheBlankBetweenTwoWordsIsPlainlyWiderThanAnyGapInsideAWord) {
    // In the atlas, every font: a letter advances by its rectangle's width and the letter spacing,
    // the blank by the space width alone. The gaps are the columns without any ink between two
    // neighbours; between words they must be at least twice the widest inside a word. What the
    // scaled screen shows of the small font is checked below.
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = '0'; c <= '9'; ++c) letters += c;
    for (const Font* font : {&tiny, &small, &medium, &large}) {
        auto gap = [font](char left, char right, bool blank) {
            const Glyph& a = font->glyphs.at(static_cast<unsigned char>(left));
            const Glyph& b = font->glyphs.at(static_cast<unsigned char>(right));
            return (a.rect.width - 1 - a.inkRight) + font->letterSpacing + (blank ? font->spaceWidth : 0) + b.inkLeft;
        };
        int widestInWord = 0, narrowestBetween = 1 << 20;
        std::string widestPair, narrowestPair;
        for (char a : letters)
            for (char b : letters) {
                if (gap(a, b, false) > widestInWord) widestInWord = gap(a, b, false), widestPair = {a, b};
                if (gap(a, b, true) < narrowestBetween) narrowestBetween = gap(a, b, true), narrowestPair = {a, ' ', b};
            }
        EXPECT_GE(narrowestBetween, 2 * widestInWord)
            << font->name << ": \"" << narrowestPair << "\" leaves " << narrowestBetween << " columns, \"" << widestPair
            << "\" " << widestInWord;
    }
}

// The empty screen columns between the ink of two symbols drawn as the font code draws them (a
// letter advances by its width and the letter spacing, a blank by the space width) and scaled by
// the screen's bilinear filter: screen column X samples the text at u = (X + 0.5) / scale - 0.5 -
// phase, texel centres on whole u, and shows ink where some row reaches visible coverage.
int screenGap(const Font& font, char left, char right, bool blank, double scale, double phase) {
    const Glyph& a = font.glyphs.at(static_cast<unsigned char>(left));
    const Glyph& b = font.glyphs.at(static_cast<unsigned char>(right));
    const int gapStart = a.rect.width;
    const int gapEnd = gapStart + font.letterSpacing + (blank ? font.spaceWidth : 0);
    const int width = gapEnd + b.rect.width, height = std::max(a.rect.height, b.rect.height);
    auto texel = [&](int x, int y) -> double {
        if (x < 0 || x >= width || (x >= gapStart && x < gapEnd)) return 0;
        const Glyph& g = x < gapStart ? a : b;
        const int gx = x < gapStart ? x : x - gapEnd;
        return y < g.rect.height ? g.at(gx, y) : 0;
    };
    auto seen = [&](int column) {
        const double u = (column + 0.5) / scale - 0.5 - phase;
        const int i = static_cast<int>(std::floor(u));
        const double f = u - i;
        for (int y = 0; y < height; ++y)
            if (texel(i, y) * (1 - f) + texel(i + 1, y) * f >= visibleAlpha - 0.5) return true;
        return false;
    };
    // The unseen run around the screen column nearest the middle of the empty texels.
    const double middle = (gapStart + gapEnd - 1) / 2.0;
    const int centre = static_cast<int>(std::lround((middle + phase + 0.5) * scale - 0.5));
    if (seen(centre)) return 0;
    const int first = -2, last = static_cast<int>((width + 2) * scale);
    int from = centre, to = centre;
    while (from > first && !seen(from - 1)) --from;
    while (to < last && !seen(to + 1)) ++to;
    return to - from + 1;
}

TEST_F(FontTest, WordsOfTheSmallFontStayApartOnTheScaledScreen) {
    // The hints, key names and the "select players" line: drawn 1:1 in a 640x480 window, scaled
    // 1.25 into an 800x600 one and 1.6 onto a full 1024x768 screen, the text at any fraction of a
    // pixel. Between two words the empty columns must be at least twice as many as anywhere inside
    // a word, or the words run together ("pressingfire", "UMSCHAL TLINKS").
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = '0'; c <= '9'; ++c) letters += c;
    for (const double scale : {1.0, 1.25, 1.6}) {
        int widestInWord = 0, narrowestBetween = 1 << 20;
        std::string widestPair, narrowestPair;
        for (const double phase : {0.0, 0.25, 0.5, 0.75}) {
            if (scale == 1.0 && phase != 0.0) continue;  // unscaled, texels land on pixels
            for (char a : letters)
                for (char b : letters) {
                    const int inWord = screenGap(small, a, b, false, scale, phase);
                    const int between = screenGap(small, a, b, true, scale, phase);
                    if (inWord > widestInWord) widestInWord = inWord, widestPair = {a, b};
                    if (between < narrowestBetween) narrowestBetween = between, narrowestPair = {a, ' ', b};
                }
        }
        char scaled[32];
        std::snprintf(scaled, sizeof scaled, "scaled %.2f", scale);
        EXPECT_GE(narrowestBetween, 2 * widestInWord)
            << scaled << ": \"" << narrowestPair << "\" leaves " << narrowestBetween << " columns, \""
            << widestPair << "\" " << widestInWord;
    }
}

// Symbols of the small font laid out as the font code lays them out (each advances by its width
// and the letter spacing, top lines together) and shown on the scaled screen: pixel (X, Y) samples
// the texels bilinearly at ((X, Y) + 0.5) / scale - 0.5 - phase, texel centres on whole numbers.
struct ScreenText {
    int width = 0, height = 0;
    std::vector<double> alpha;
    std::vector<int> firstColumn;  // each symbol's first texel column in the line
    double at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
    bool seen(int x, int y) const { return at(x, y) >= visibleAlpha - 0.5; }
};

ScreenText onScreen(const Font& font, const std::vector<int>& codes, double scale, double phase) {
    ScreenText line;
    for (int code : codes) {
        const Glyph& g = font.glyphs.at(code);
        line.firstColumn.push_back(line.width);
        line.width += g.rect.width + font.letterSpacing;
        line.height = std::max(line.height, g.rect.height);
    }
    auto texel = [&](int x, int y) -> double {
        if (x < 0 || y < 0 || y >= line.height) return 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            const Glyph& g = font.glyphs.at(codes[i]);
            const int gx = x - line.firstColumn[i];
            if (gx >= 0 && gx < g.rect.width) return y < g.rect.height ? g.at(gx, y) : 0;
        }
        return 0;
    };
    auto sample = [&](double u, double v) {
        const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        const double fu = u - i, fv = v - j;
        return (texel(i, j) * (1 - fu) + texel(i + 1, j) * fu) * (1 - fv) +
               (texel(i, j + 1) * (1 - fu) + texel(i + 1, j + 1) * fu) * fv;
    };
    ScreenText screen;
    screen.width = static_cast<int>(std::ceil((line.width + 2) * scale));
    screen.height = static_cast<int>(std::ceil((line.height + 2) * scale));
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            screen.alpha.push_back(sample((x + 0.5) / scale - 0.5 - phase, (y + 0.5) / scale - 0.5 - phase));
    return screen;
}

// The widths of the empty screen columns between columns where some row shows ink.
std::vector<int> inkGaps(const ScreenText& s) {
    std::vector<int> gaps;
    int empty = 0;
    bool inkSeen = false;
    for (int x = 0; x < s.width; ++x) {
        bool any = false;
        for (int y = 0; y < s.height && !any; ++y) any = s.seen(x, y);
        if (!any) {
            ++empty;
            continue;
        }
        if (inkSeen && empty > 0) gaps.push_back(empty);
        inkSeen = true;
        empty = 0;
    }
    return gaps;
}

// Parts of the seen ink, pixels touching at an edge or a corner belonging together.
int inkParts(const ScreenText& s) {
    std::vector<bool> done(s.alpha.size(), false);
    int parts = 0;
    for (int start = 0; start < s.width * s.height; ++start) {
        if (done[start] || !s.seen(start % s.width, start / s.width)) continue;
        ++parts;
        std::vector<int> open = {start};
        done[start] = true;
        while (!open.empty()) {
            const int p = open.back();
            open.pop_back();
            const int x = p % s.width, y = p / s.width;
            for (int d = 0; d < 9; ++d) {
                const int nx = x + d % 3 - 1, ny = y + d / 3 - 1;
                if (nx < 0 || ny < 0 || nx >= s.width || ny >= s.height) continue;
                const int n = ny * s.width + nx;
                if (done[n] || !s.seen(nx, ny)) continue;
                done[n] = true;
                open.push_back(n);
            }
        }
    }
    return parts;
}

int seenPixels(const ScreenText& s) {
    int count = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) count += s.seen(x, y) ? 1 : 0;
    return count;
}

template <typename Check>
void forEachScreen(Check check) {
    for (const double scale : {1.0, 1.25, 1.6})
        for (const double phase : {0.0, 0.25, 0.5, 0.75}) {
            if (scale == 1.0 && phase != 0.0) continue;  // unscaled, texels land on pixels
            char trace[48];
            std::snprintf(trace, sizeof trace, "scaled %.2f, phase %.2f", scale, phase);
            SCOPED_TRACE(trace);
            check(scale, phase);
        }
}

TEST_F(FontTest, SmallFontCommaAndFullStopReadOnTheScaledScreen) {
    // "1,100" and "10.000": the comma keeps a gap to the digit on either side, hangs well below the
    // stop, and the stop is a dot that shows.
    const Glyph& comma = small.glyphs.at(',');
    const Glyph& stop = small.glyphs.at('.');
    EXPECT_GE(comma.seenBottom - stop.seenBottom, 2) << "comma and stop differ by less than two rows";
    forEachScreen([&](double scale, double phase) {
        for (char a = '0'; a <= '9'; ++a)
            for (char b = '0'; b <= '9'; ++b) {
                // A digit's ink is one run of columns: two gaps, each wider than one column.
                const std::vector<int> gaps = inkGaps(onScreen(small, {a, ',', b}, scale, phase));
                EXPECT_TRUE(gaps.size() == 2 && gaps[0] >= 2 && gaps[1] >= 2)
                    << '"' << a << ',' << b << "\" sets the comma tight: " << ::testing::PrintToString(gaps);
            }
        EXPECT_GE(seenPixels(onScreen(small, {'.'}, scale, phase)), 4) << "full stop too small to read";
    });
}

// The rows and columns of the screen that show some ink.
std::pair<int, int> seenExtent(const ScreenText& s) {
    int top = s.height, bottom = -1, left = s.width, right = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.seen(x, y)) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    return {bottom - top + 1, right - left + 1};
}

TEST_F(FontTest, SmallFontAcuteAndGraveShowAsStrokesOnTheScaledScreen) {
    // Above a capital ("MAYÚS", "RATÓN") a two-row mark showed as a faint smear: the mark is a
    // slanted stroke at least three pixels tall and wide on every screen.
    forEachScreen([&](double scale, double phase) {
        for (const int accent : {0x60, 0xB4}) {
            const auto [rows, columns] = seenExtent(onScreen(small, {accent}, scale, phase));
            EXPECT_GE(rows, 3) << "mark 0x" << std::hex << accent << " too flat";
            EXPECT_GE(columns, 3) << "mark 0x" << std::hex << accent << " too narrow";
        }
    });
}

TEST_F(FontTest, SmallFontParenthesesAreRoundAndTheCopyrightSignOpen) {
    // Brackets have a straight stroke: a round parenthesis bows at least two columns out between
    // its ends.
    auto bow = [this](int code) {
        const Glyph& g = small.glyphs.at(code);
        struct Columns {
            int first = -1, last = -1;
        };
        auto seenColumns = [&g](int y) {
            Columns c;
            for (int x = 0; x < g.rect.width; ++x)
                if (g.at(x, y) >= static_cast<int>(visibleAlpha)) c.last = x, c.first = c.first < 0 ? x : c.first;
            return c;
        };
        const int middle = (g.seenTop + g.seenBottom) / 2;
        const auto top = seenColumns(g.seenTop), centre = seenColumns(middle), bottom = seenColumns(g.seenBottom);
        if (code == '(') return std::min(top.first, bottom.first) - centre.first;
        return centre.last - std::max(top.last, bottom.last);
    };
    EXPECT_GE(bow('('), 2);
    EXPECT_GE(bow(')'), 2);
    // The c stands clear of its ring, or the sign reads as a circled e.
    forEachScreen([&](double scale, double phase) {
        EXPECT_GE(inkParts(onScreen(small, {0xA9}, scale, phase)), 2) << "the c of the copyright sign touches its ring";
    });
}

// Mean coverage of the texels of a glyph that a player plainly sees: half-covered ones dim it.
double inkDensity(const Glyph& g) {
    double sum = 0;
    int count = 0;
    for (const std::uint8_t a : g.alpha)
        if (a >= visibleAlpha) sum += a, ++count;
    return count ? sum / count / 255.0 : 0;
}

TEST_F(FontTest, SmallFontAccentsAreAsDenseAsTheCapitalsTheyCrown) {
    // A mark of half-covered texels is drawn fainter than its letter, which the screen's filter
    // thins further, and above a capital it reads as a smudge ("MAYÚS").
    double faintest = 1;
    char faintestLetter = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (inkDensity(small.glyphs.at(c)) < faintest) faintest = inkDensity(small.glyphs.at(c)), faintestLetter = c;
    for (const int accent : {0x60, 0xB4, 0x88, 0x98, 0xA8, 0xB0})
        EXPECT_GE(inkDensity(small.glyphs.at(accent)), faintest)
            << "mark 0x" << std::hex << accent << " fainter than " << faintestLetter;
}
}  // namespace
