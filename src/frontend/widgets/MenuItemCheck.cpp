/*
 * Flips a byte owned elsewhere when the item is pressed and draws a mark while that byte is not
 * zero. The base tick comes first because it refreshes bHovered, and the byte changes before
 * onClick, so an override of onClick already sees the new value.
 */
#include "frontend/widgets/MenuItemCheck.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"

namespace {

constexpr int CHECK_WIDTH = 50;
constexpr char CHECK_MARK = 1;

}  // namespace

MenuItemCheck::MenuItemCheck(float x, float y, float z, const std::string& caption, const std::string& hint,
                             u8* value)
    : MenuItem(x, y, z, caption, hint), pValue(value)
{
    setWidth(CHECK_WIDTH);
}

MenuItemCheck::~MenuItemCheck() = default;

void MenuItemCheck::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bHovered || bDisabled || !qel->pQelInput->isAnyMouseButtonNew()) return;
    *pValue = *pValue ? 0 : 1;
    onClick();
}

void MenuItemCheck::render()
{
    MenuItem::render();
    if (bInvisible || !*pValue) return;
    Vector3 centre;
    local2world(centre, Vector3{0, 0, 0});
    Renderable mark;
    mark.bSkipVisibility = 1;
    // The caption's colour, so that the mark brightens and greys out with it.
    mark.color = currentColour;
    mark.setSkinAndTransform(nullptr, &centre, &rotation, &scale);
    global->fontMedium->draw(&mark, FONT_CENTER | FONT_MIDDLE, std::string(1, CHECK_MARK));
}
