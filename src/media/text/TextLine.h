#pragma once
// A text laid out for a font. One line: its children are TextWord spans, split at byte 0x1E,
// each span after a 0x1E opening with eight characters of colour markup "{RRGGBB}". A wrapped
// text: its children are one-line TextLines, broken at blanks to fit a width and always at "|".
#include <string_view>

#include "core/objects/QelBase.h"

class FontQuad;

class TextLine : public QelBase {
public:
    TextLine(std::string_view text, FontQuad* font);
    TextLine(std::string_view text, FontQuad* font, i32 maxWidth);
    ~TextLine() override;

    i32 width = 0;
};
