#pragma once
// The standard look of the menu widgets, drawn with the font it is given. Its drawing
// arrives with the menus.
class FontQuad;

class GUIthemeStandard {
public:
    explicit GUIthemeStandard(FontQuad* font) : pFont(font) {}
    virtual ~GUIthemeStandard() = default;
    GUIthemeStandard(const GUIthemeStandard&) = delete;
    GUIthemeStandard& operator=(const GUIthemeStandard&) = delete;

    FontQuad* pFont;  // a registered resource, not owned
};
