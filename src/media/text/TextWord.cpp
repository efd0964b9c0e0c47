/*
 * Copies a span and measures it once, when the word is built.
 */
#include "media/text/TextWord.h"

#include "media/text/FontQuad.h"

// text is declared before width, so it is already filled when measured.
TextWord::TextWord(std::string_view text_, FontQuad* font, UColor color_)
    : text(text_), width(font->measureText(text).width), color(color_)
{
}

TextWord::~TextWord() = default;
