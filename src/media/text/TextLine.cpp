/*
 * Turns text into a tree of children with measured widths. The constructor without a width splits
 * one line at its span marks into TextWords; the one with maxWidth finds the breaks with
 * measureSpans and builds a one-line TextLine for each piece.
 */
#include "media/text/TextLine.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/engine/ErrorManager.h"
#include "media/text/FontQuad.h"
#include "media/text/TextWord.h"

namespace {

// Has to equal SPAN_MARKUP_LENGTH in FontQuad.cpp.
constexpr size_t MARKUP_LENGTH = 8;

}  // namespace

TextLine::TextLine(std::string_view text, FontQuad* font)
{
    UColor color = TextWord::NO_COLOR;
    std::string_view rest = text;
    for (;;) {
        const size_t mark = rest.find(char(FontQuad::SPAN_MARK));
        if (mark == std::string_view::npos && rest.empty()) break;
        const std::string_view span = rest.substr(0, mark);
        rest = mark == std::string_view::npos ? std::string_view() : rest.substr(mark + 1);
        // Adjacent marks leave an empty span, which only changes the colour and makes no word.
        if (!span.empty()) addChild(new TextWord(span, font, color));
        if (mark == std::string_view::npos) continue;

        // Markup cut short by the end of the text cannot be read either.
        const std::string markup(rest.substr(0, MARKUP_LENGTH));
        rest.remove_prefix(markup.size());
        unsigned value = 0;
        // The scan stops at the closing brace, so six digits are enough: {FF8000} reads as
        // 0xFF8000.
        if (markup.size() < MARKUP_LENGTH || std::sscanf(markup.c_str(), "{%08x}", &value) != 1)
            QEL_ERROR("Couldn't extract markup from line '%s'", markup.c_str());
        // Adds full opacity, giving 0xFFFF8000. The value 1 is kept as it is, so {000001} returns
        // to no colour.
        color = value == TextWord::NO_COLOR ? TextWord::NO_COLOR : 0xFF000000u | value;
    }
    for (BasicLink* n = firstChild; n; n = n->next) width += static_cast<TextWord*>(n)->width;
}

// An empty text gets no lines and width 0.
TextLine::TextLine(std::string_view text, FontQuad* font, i32 maxWidth)
{
    if (text.empty()) return;
    // The last word ends in a blank like every other.
    std::string rest(text);
    rest += ' ';
    while (!rest.empty()) {
        size_t previous = std::string::npos;  // the last blank that fitted
        size_t cut;
        for (;;) {
            const size_t from = previous == std::string::npos ? 0 : previous + 1;
            const size_t bar = rest.find('|', from), blank = rest.find(' ', from);
            // Whichever comes first counts, so a bar takes effect before any later blank.
            const bool forced = bar != std::string::npos && (blank == std::string::npos || bar < blank);
            cut = forced ? bar : blank;
            // The search has passed the closing blank, so all that is left fits and is cut at that
            // blank.
            if (cut == std::string::npos) {
                cut = rest.size() - 1;
                break;
            }
            // For "aaa bbb ccc" with room for seven letters, the blanks at 3 and 7 fit and the one
            // at 11 does not, so the cut goes back to 7. A bar that is too far stays in rest for
            // the next line.
            if (font->measureSpans(std::string_view(rest).substr(0, cut)).width > maxWidth) {
                // A word wider than the whole width stands alone.
                if (previous != std::string::npos && previous > 0) cut = previous;
                break;
            }
            if (forced) break;
            previous = cut;
        }
        addChild(new TextLine(std::string_view(rest).substr(0, cut), font));
        // Drops the blank or bar together with the line.
        rest.erase(0, cut + 1);
    }
    for (BasicLink* n = firstChild; n; n = n->next) width = std::max(width, static_cast<TextLine*>(n)->width);
}

TextLine::~TextLine() = default;
