/*
 * Fills a temporary Renderable with the item's colour and rotation and hands it to the medium
 * font, which draws the text with or without a shadow.
 */
#include "frontend/widgets/ValueText.h"

#include "core/app/Global.h"
#include "frontend/widgets/MenuItem.h"
#include "media/text/FontQuad.h"

namespace {

// Black with 0x40 in the alpha byte, about a quarter opaque.
constexpr UColor SHADOW_COLOUR = 0x40000000;

}  // namespace

void drawValueText(MenuItem& item, const Vector3& at, const Vector3& scale, std::string_view text)
{
    Renderable point;
    point.bSkipVisibility = 1;
    point.color = item.currentColour;
    point.setSkinAndTransform(nullptr, &at, &item.rotation, &scale);
    constexpr i32 flags = FONT_CENTER | FONT_MIDDLE;
    if (item.bShadow)
        global->fontMedium->drawShadowed(&point, flags, text, 0, -2, 0, SHADOW_COLOUR);
    else
        global->fontMedium->draw(&point, flags, text);
}
