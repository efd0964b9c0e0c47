/*
 * Builds a frame of its own from the shared button quad and draws a title over it. The constructor
 * sizes the frame and hands it to the base renderable; render later reads the height back from it
 * to place the title.
 */
#include "frontend/widgets/MenuPanel.h"

#include "core/engine/ErrorManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/widgets/FrameSkin.h"
#include "media/text/FontQuad.h"
#include "media/graphics/Quad.h"

namespace {

constexpr int PANEL_BORDER = 16;
constexpr float TITLE_DROP = 30;

}  // namespace

MenuPanel::MenuPanel(float x, float y, float z, const std::string& title, float width, float height, bool)
    : title(title)
{
    setPosition(x, y, z);
    auto* source = dynamic_cast<Quad*>(qel->pResourceManager->find("gui-game-button:0", true));
    QEL_ASSERT(source != nullptr);
    auto* frame = new FrameSkin(source);
    frame->setBorders(PANEL_BORDER, PANEL_BORDER, PANEL_BORDER, PANEL_BORDER);
    frame->setSize(width, height);
    pSkin = frame;
    // The frame was allocated here for this panel alone, so it is destroyed with it.
    bOwnsSkin = 1;
    updateVisual();
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::render()
{
    Renderable::render();
    // At position.y 0 and a height of 200 the title lies at 100 - 30 = 70.
    global->fontMedium->drawAt(position.x, position.y + pSkin->height / 2 - TITLE_DROP, position.z, TITLE_COLOUR,
                               FONT_CENTER | FONT_MIDDLE, title);
}
