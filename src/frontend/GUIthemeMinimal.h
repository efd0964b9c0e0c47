#pragma once
// The minimal look of the menu widgets, drawn with the font it is given. Its drawing
// arrives with the menus.
class FontQuad;

class GUIthemeMinimal {
public:
    explicit GUIthemeMinimal(FontQuad* font) : pFont(font) {}
    virtual ~GUIthemeMinimal() = default;
    GUIthemeMinimal(const GUIthemeMinimal&) = delete;
    GUIthemeMinimal& operator=(const GUIthemeMinimal&) = delete;

    FontQuad* pFont;  // a registered resource, not owned
};
