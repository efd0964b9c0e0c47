#pragma once
// A background plate with an optional title that screens and dialogs put behind groups of widgets.
// Drawn as a flat plate until the themed frame pictures exist.
#include <string>

#include "media/Renderable.h"

class MenuPanel : public Renderable {
public:
    static constexpr UColor PLATE_COLOUR = 0xE0182838;
    static constexpr UColor TITLE_COLOUR = 0xFF406080;

    MenuPanel(float x, float y, float z, const std::string& title, float width, float height, bool unused = false);
    ~MenuPanel() override;
    void render() override;

    std::string title;
};
