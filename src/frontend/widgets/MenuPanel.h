#pragma once
// A framed background plate with a title line, put behind groups of widgets: the button picture
// stretched with 16-pixel borders to the panel's size.
#include <string>

#include "media/graphics/Renderable.h"

class MenuPanel : public Renderable {
public:
    static constexpr UColor TITLE_COLOUR = 0xFF406080;

    // "gui-game-button:0" must be loaded. The last argument is not used.
    MenuPanel(float x, float y, float z, const std::string& title, float width, float height, bool unused = false);
    ~MenuPanel() override;
    // The frame, then the title 30 units below its top edge (drawn even when empty).
    void render() override;

    std::string title;
};
