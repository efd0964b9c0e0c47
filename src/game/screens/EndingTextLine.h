#pragma once
// One line of the ending text: a row of the text table (0 for a blank line) and its font. It
// draws nothing itself; the ending text screen places and draws it.
#include "game/objects/GameObject.h"

class ResourceHandle;

class EndingTextLine : public GameObject {
public:
    EndingTextLine(i32 textRow, ResourceHandle* pFont) : textRow(textRow), pFont(pFont) {}
    ~EndingTextLine() override = default;
    void frame() override {}

    i32 textRow;
    ResourceHandle* pFont;
};
