#pragma once
// One span of a text line: bytes of one colour and their width in the line's font.
#include <string>
#include <string_view>

#include "core/objects/QelBase.h"
#include "media/graphics/UColor.h"

class FontQuad;

class TextWord : public QelBase {
public:
    // The colour that means "no colour of its own".
    static constexpr UColor NO_COLOR = 1;

    TextWord(std::string_view text, FontQuad* font, UColor color);
    ~TextWord() override;

    std::string text;
    i32 width = 0;
    UColor color = NO_COLOR;
};
