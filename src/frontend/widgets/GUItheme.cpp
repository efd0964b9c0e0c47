/*
 * Dresses a widget in frames made from one texture: a theme passes a key, the resource manager
 * finds the texture, and applyFrameSkins swaps the widget's frames. The borders are read from the
 * widget while the frames are built, so a theme that changes them must do so first.
 */
#include "frontend/widgets/GUItheme.h"

#include <algorithm>

#include "core/engine/ErrorManager.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/widgets/ThemedWidget.h"
#include "media/graphics/Quad.h"
#include "media/graphics/Texture.h"

GUItheme::GUItheme(FontQuad* font, const i32 (&initialValues)[VALUE_COUNT]) : pFont(font)
{
    std::copy(std::begin(initialValues), std::end(initialValues), values);
}

GUItheme::~GUItheme() = default;

void GUItheme::applyStyleTexture(ThemedWidget* widget, const char* key)
{
    applyFrameSkins(widget, static_cast<Texture*>(qel->pResourceManager->find(key, true)));
}

void applyFrameSkins(ThemedWidget* widget, Texture* texture)
{
    widget->destroyFrames();
    for (int skin : {1, 0, 2}) {
        // With a texture of two skins, 1 and 0 pass and 2 is skipped.
        if (size_t(skin) >= texture->skins.size()) continue;
        auto* source = dynamic_cast<Quad*>(texture->skins[size_t(skin)]);
        if (!source) continue;
        auto* frame = new FrameSkin(source);
        frame->setBorders(widget->borderLeft, widget->borderTop, widget->borderBottom, widget->borderRight);
        widget->frames[skin] = frame;
    }
}
