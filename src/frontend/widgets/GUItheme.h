#pragma once
// A look for themed widgets: maps a style number to a frame texture and dresses a widget in it.
// Its seven values and its font are kept for the widgets that read them.
#include "core/Types.h"

class FontQuad;
class Texture;
struct ThemedWidget;

class GUItheme {
public:
    static constexpr int VALUE_COUNT = 7;

    GUItheme(FontQuad* font, const i32 (&initialValues)[VALUE_COUNT]);
    virtual ~GUItheme();
    GUItheme(const GUItheme&) = delete;
    GUItheme& operator=(const GUItheme&) = delete;

    // Style 0 leaves the widget as it is; a style the theme does not know is fatal.
    virtual void setStyle(ThemedWidget* widget, int style) = 0;

    i32 values[VALUE_COUNT];
    FontQuad* pFont;  // a registered resource, not owned

protected:
    // The style's texture, which must be loaded, on the widget.
    static void applyStyleTexture(ThemedWidget* widget, const char* key);
};

// Replaces the widget's frames by new ones on the texture's skins 1, 0 and 2, made in that order,
// each with the widget's borders. A skin the texture lacks leaves its slot empty.
void applyFrameSkins(ThemedWidget* widget, Texture* texture);
