/*
 * Turns a style number into a texture key by table lookup and lets the base class put that texture
 * on the widget. The tab styles, 10 and 11, overwrite the widget's borders first, because the
 * frames are given them as they are made.
 */
#include "frontend/widgets/GUIthemeStandard.h"

#include "core/engine/ErrorManager.h"
#include "frontend/widgets/ThemedWidget.h"

namespace {

constexpr i32 STANDARD_VALUES[GUItheme::VALUE_COUNT] = {20, 3, 1, 5, 5, 5, 5};

// Indexed by style. The null at 0 is not looked up, since setStyle returns before that.
constexpr const char* STYLE_TEXTURES[] = {
    nullptr,
    "gui-invisible",
    "gui-standard-generic",
    "gui-standard-thickframe",
    "gui-standard-thinframe",
    "gui-standard-groove",
    "gui-standard-panel-bevelinner",
    "gui-standard-editbox",
    "gui-standard-button",
    "gui-standard-button-nogroove",
    "gui-standard-tab",
    "gui-standard-tab-selected",
};
constexpr int STYLE_COUNT = int(sizeof STYLE_TEXTURES / sizeof STYLE_TEXTURES[0]);
constexpr int THICK_FRAME = 3;
constexpr int FIRST_TAB = 10;

}  // namespace

GUIthemeStandard::GUIthemeStandard(FontQuad* font) : GUItheme(font, STANDARD_VALUES) {}

GUIthemeStandard::~GUIthemeStandard() = default;

void GUIthemeStandard::setStyle(ThemedWidget* widget, int style)
{
    if (style < 0 || style >= STYLE_COUNT) QEL_ERROR("Unhandled style");
    if (style == 0) return;
    if (style >= FIRST_TAB) {
        // Tabs have fixed borders, whatever the widget had.
        widget->borderLeft = 10;
        widget->borderTop = 5;
        widget->borderBottom = 5;
        widget->borderRight = 10;
    }
    applyStyleTexture(widget, STYLE_TEXTURES[style]);
    // This changes the theme, not the widget: values[2] starts at 1, and setStyle does not set it
    // back for later styles.
    if (style == THICK_FRAME) values[2] = 2;
}
