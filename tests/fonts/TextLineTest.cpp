// Text lines: colour spans from markup, and wrapping at blanks and "|". The fixture font has no
// glyph for most small letters, so they measure 4 units like a blank; its "e" measures 5.
#include <string>
#include <vector>

#include "FontFixture.h"
#include "media/text/TextLine.h"
#include "media/text/TextWord.h"

namespace {

// Checks how a TextLine cuts its text into coloured words and how it wraps that text to a width.
// Each test builds a TextLine from a string and the fixture font, flattens its list of children
// into Span values or joined strings, and compares those with a table. Without a width the
// children are TextWords; with one they are TextLines that hold the TextWords. Colour 1 is what
// text gets while no markup has coloured it.
struct Span {
    std::string text;
    UColor color;
    bool operator==(const Span&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Span's namespace;
// without it a failed comparison prints raw bytes.
std::ostream& operator<<(std::ostream& os, const Span& s) { return os << "'" << s.text << "' " << std::hex << s.color; }

std::vector<Span> spansOf(const TextLine& line)
{
    std::vector<Span> spans;
    for (const BasicLink* n = line.firstChild; n; n = n->next) {
        // The cast is unchecked, so the argument has to be a single line; the children of a
        // wrapped text are TextLines.
        const auto* word = static_cast<const TextWord*>(n);
        spans.push_back({word->text, word->color});
    }
    return spans;
}

// Each line as its spans' texts joined.
std::vector<std::string> linesOf(const TextLine& text)
{
    // A text without children gives no lines at all, while a child line without words still adds
    // an empty string. The "empty" and "bars in a row" cases rely on that difference.
    std::vector<std::string> lines;
    for (const BasicLink* n = text.firstChild; n; n = n->next) {
        std::string joined;
        for (const Span& s : spansOf(*static_cast<const TextLine*>(n))) joined += s.text;
        lines.push_back(joined);
    }
    return lines;
}

class TextLineTest : public FontFixture {
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        font = fixtureFont();
    }
    FontQuad* font = nullptr;
};

TEST_F(TextLineTest, markupSplitsALineIntoColouredSpans)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<Span> spans;
    };
    // A hex escape swallows every hex digit after it, so "\x1E{" is clear only because the brace
    // ends it.
    const Case cases[] = {
        {"plain", "AB", {{"AB", 1}}},
        {"a red span", "Hi\x1E{FF0000}there", {{"Hi", 1}, {"there", 0xFFFF0000}}},
        {"000001 is no colour", "a\x1E{000001}b", {{"a", 1}, {"b", 1}}},
        {"green", "\x1E{00FF00}x", {{"x", 0xFF00FF00}}},
        {"an empty span still sets its colour", "a\x1E{FF0000}\x1E{0000FF}b", {{"a", 1}, {"b", 0xFF0000FF}}},
        {"markup at the end", "a\x1E{FF0000}", {{"a", 1}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        TextLine line(c.text, font);
        EXPECT_EQ(spansOf(line), c.spans) << c.name;
    }

    // The line's width sums its spans, 13 for "AB" and 5 for "C"; the last word holds only its own
    // 5.
    TextLine line("AB\x1E{FF0000}C", font);
    EXPECT_EQ(line.width, 13 + 5);
    EXPECT_EQ(static_cast<TextWord*>(line.lastChild)->width, 5);
}

TEST_F(TextLineTest, unreadableOrCutOffMarkupIsReported)
{
    struct Case {
        std::string text, reported;
    };
    const Case cases[] = {
        {"a\x1E{zzzzzz}b", "Couldn't extract markup from line '{zzzzzz}'"},
        // Fewer than eight characters: what there is, and nothing read past the text.
        {"a\x1E{FF", "Couldn't extract markup from line '{FF'"},
        {"a\x1E", "Couldn't extract markup from line ''"},
    };
    for (const Case& c : cases) {
        // Stays empty when nothing is thrown, so both searches below fail then too.
        std::string message;
        try {
            TextLine line(c.text, font);
        } catch (const FatalError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.reported), std::string::npos) << message;
        EXPECT_NE(message.find("TextLine::TextLine"), std::string::npos) << message;
    }
}

TEST_F(TextLineTest, wrappingBreaksAtBlanksThatFitAndAlwaysAtBars)
{
    struct Case {
        const char* name;
        std::string text;
        i32 maxWidth;
        std::vector<std::string> lines;
        i32 width;
    };
    // In "one two three" the words measure 13, 12 and 22 and each blank 4. Two words make 29 and
    // fit into 30; the third would make 55. The blank at a break belongs to neither line, and the
    // text's width is that of its widest line.
    const Case cases[] = {
        {"empty", "", 100, {}, 0},
        {"bar", "Please restart the game|and select your new language.", 1000,
         {"Please restart the game", "and select your new language."}, 29 * 4 + 4},
        {"the third word does not fit", "one two three", 30, {"one two", "three"}, 29},
        {"everything fits", "one two three", 55, {"one two three"}, 55},
        {"a word wider than the width", "extraordinary", 20, {"extraordinary"}, 53},
        {"a wide word between short ones", "a extraordinary b", 20, {"a", "extraordinary", "b"}, 53},
        {"bars in a row", "a||b", 100, {"a", "", "b"}, 4},
    };
    for (const Case& c : cases) {
        TextLine text(c.text, font, c.maxWidth);
        EXPECT_EQ(linesOf(text), c.lines) << c.name;
        EXPECT_EQ(text.width, c.width) << c.name;
    }
}

TEST_F(TextLineTest, aColourRunningAcrossABreakStartsTheNextLineWithoutColour)
{
    TextLine text("one \x1E{FF0000}two three", font, 30);
    ASSERT_EQ(linesOf(text), (std::vector<std::string>{"one two", "three"}));
    const auto* first = static_cast<const TextLine*>(text.firstChild);
    const auto* second = static_cast<const TextLine*>(text.lastChild);
    EXPECT_EQ(spansOf(*first), (std::vector<Span>{{"one ", 1}, {"two", 0xFFFF0000}}));
    EXPECT_EQ(spansOf(*second), (std::vector<Span>{{"three", 1}}));
    // Markup takes no width when lines are measured.
    EXPECT_EQ(first->width, 29);
}

}  // namespace
