/*
 * Draws a plate through a PlainFrame it creates, tinted by color, and then the title over it if
 * the medium font exists.
 */
#include "frontend/MenuPanel.h"

#include "core/Global.h"
#include "frontend/PlainFrame.h"
#include "media/FontQuad.h"

MenuPanel::MenuPanel(float x, float y, float z, const std::string& title, float width, float height, bool)
    : title(title)
{
    setPosition(x, y, z);
    pSkin = new PlainFrame(width, height);
    color = PLATE_COLOUR;
    bOwnsSkin = 1;
    updateVisual();
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::render()
{
    Renderable::render();
    // A plate 256 high at y 0 has its title at 128 - 30 = 98.
    if (global->fontMedium)
        global->fontMedium->drawAt(position.x, position.y + pSkin->height / 2 - 30, position.z, TITLE_COLOUR,
                                   FONT_CENTER | FONT_MIDDLE, title);
}
