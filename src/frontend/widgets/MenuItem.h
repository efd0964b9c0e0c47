#pragma once
// The one widget of the menus: a framed bar with a caption beside or on it, a hint at the bottom
// of the screen while the mouse is over it, a highlight frame that fades in under the mouse and a
// click flag its screen polls through wasClicked. The item never clicks itself: its subclasses
// decide what a click is and call onClick.
#include <string>

#include "media/graphics/Renderable.h"

class FontQuad;
class FrameSkin;
class Texture;

class MenuItem : public Renderable {
public:
    // Where the caption goes, as on a numeric keypad.
    enum CaptionPlace : int { CAPTION_LEFT = 4, CAPTION_CENTRE = 5, CAPTION_RIGHT = 6, CAPTION_ABOVE = 8 };
    static constexpr double HIGHLIGHT_SPEED = 4.0;  // a full fade takes a quarter of a second

    // An edit-box frame 200 units wide; "gui-game-editbox" and "mouseClick" must be loaded.
    MenuItem(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItem() override;
    void tick(double time, double dt) override;
    void render() override;

    // The item's value at the point; items without a value draw nothing.
    virtual void renderValue(float x, float y, float z);
    // Marks the item clicked until its screen asks, with the click sound.
    virtual void onClick();

    // New frames on the texture's skins 0 (the item) and 1 (the highlight), at their pixel size.
    void setSkin(Texture* texture, int left, int top, int bottom, int right);
    // The width of both frames; their height stays the source skin's.
    void setWidth(int width);
    // True once per click: reads and clears the flag.
    bool wasClicked();

    FrameSkin* frame() const;

    int captionPlace = CAPTION_LEFT;
    u8 bDisabled = 0;
    u8 bShadow = 1;
    u8 bHovered = 0;
    u8 bForceHover = 0;
    std::string caption;
    std::string disabledHint;
    u8 bClicked = 0;
    double highlight = 0.0;
    UColor normalColour = 0xFF80C0FF;
    UColor hoverColour = 0xFFFFFFFF;
    UColor currentColour = 0xFFFFFFFF;
    UColor disabledColour = 0xFF406080;
    std::string hint;
    FontQuad* pFont;  // not owned
    Renderable highlightCopy;

private:
    void drawHint();
    // The caption at an offset in the item's own units.
    void drawCaption(const Vector3& offset, i32 flags);
};

// a + (b - a) * t with t clamped to [0, 1].
float clampedLerp(float a, float b, float t);
