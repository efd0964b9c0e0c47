/*
 * Supplies the seven values of the minimal look and reduces the styles to two textures: style 1
 * takes the invisible one, styles 2 to 11 share the generic one.
 */
#include "frontend/widgets/GUIthemeMinimal.h"

#include "core/engine/ErrorManager.h"

namespace {

constexpr i32 MINIMAL_VALUES[GUItheme::VALUE_COUNT] = {10, 1, 0, 3, 3, 3, 3};
constexpr int LAST_STYLE = 11;

}  // namespace

GUIthemeMinimal::GUIthemeMinimal(FontQuad* font) : GUItheme(font, MINIMAL_VALUES) {}

GUIthemeMinimal::~GUIthemeMinimal() = default;

void GUIthemeMinimal::setStyle(ThemedWidget* widget, int style)
{
    if (style < 0 || style > LAST_STYLE) QEL_ERROR("Unhandled style");
    if (style == 0) return;
    applyStyleTexture(widget, style == 1 ? "gui-invisible" : "gui-minimal-generic");
}
