#pragma once
// A clickable button of a screen, polled by its screen through wasClicked: a frame with a centred
// caption that lights up while the mouse is over it and clicks on a new mouse press there.
// Until the themed frame pictures exist the frame is a flat plate as high as the button picture.
#include <string>

#include "media/Renderable.h"

class FontQuad;
class PlainFrame;

class MenuItemButton : public Renderable {
public:
    static constexpr float DEFAULT_HEIGHT = 32;
    static constexpr UColor PLATE_COLOUR = 0xFF203850;
    static constexpr UColor HIGHLIGHT_COLOUR = 0xFF4070A0;

    MenuItemButton(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItemButton() override;
    void tick(double time, double dt) override;
    void render() override;

    // Marks the button clicked until its screen asks, with the click sound.
    virtual void onClick();
    // True once per click: reads and clears the flag.
    bool wasClicked();
    void setWidth(int width);

    std::string caption;
    std::string hint;
    u8 bClicked = 0;
    u8 bHovered = 0;
    double highlight = 0;
    UColor normalColour = 0xFF80C0FF;
    UColor hoverColour = 0xFFFFFFFF;
    UColor currentColour = 0xFFFFFFFF;
    UColor disabledColour = 0xFF406080;
    FontQuad* pFont;

private:
    PlainFrame* frame() const;
};
