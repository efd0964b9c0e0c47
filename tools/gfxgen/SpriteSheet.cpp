/*
 * Collects frame sizes and painters, then renders them in two passes. The first pass fixes each
 * frame's rectangle and the sheet's size, which must be known before the surface can be created;
 * the second runs the painters into those rectangles. Skins and frames share one index throughout.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>

void SpriteSheet::add(int w, int h, Painter painter, int originAdjustX, int originAdjustY) {
    frames.push_back({w, h, std::move(painter), originAdjustX, originAdjustY});
}

void SpriteSheet::addFrames(int count, int w, int h, const FramePainter& painter) {
    for (int i = 0; i < count; ++i) {
        // Each frame keeps its own copy of the painter and its index, so the caller's painter need
        // not outlive this call.
        add(w, h, [painter, i](cairo_t* cr, double fw, double fh) { painter(cr, i, fw, fh); });
    }
}

Artwork SpriteSheet::render() const {
    Artwork art;
    int x = gutter, y = gutter, rowHeight = 0, sheetWidth = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const bool forcedBreak = std::find(breakBefore.begin(), breakBefore.end(), i) != breakBefore.end();
        // A break at the start of a row does nothing, so no empty rows arise. A frame wider than
        // maxWidth still gets a row, and the sheet grows to hold it.
        if (x > gutter && (x + f.w + gutter > maxWidth || forcedBreak)) {
            x = gutter;
            y += rowHeight + gutter;
            rowHeight = 0;
        }
        art.skins.push_back({x, y, f.w, f.h, f.adjustX, f.adjustY});
        x += f.w + gutter;
        rowHeight = std::max(rowHeight, f.h);
        sheetWidth = std::max(sheetWidth, x);
    }
    const int sheetHeight = y + rowHeight + gutter;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(surface);
    for (size_t i = 0; i < frames.size(); ++i) {
        const SkinRect& s = art.skins[i];
        cairo_save(cr);
        cairo_translate(cr, s.left, s.top);
        cairo_rectangle(cr, 0, 0, s.width, s.height);
        cairo_clip(cr);
        frames[i].painter(cr, s.width, s.height);
        cairo_restore(cr);
        // A cairo context keeps its first error, so checking after each frame names the one that
        // caused it.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("drawing frame ") + std::to_string(i) + " failed: " +
                                     cairo_status_to_string(cairo_status(cr)));
        }
    }
    cairo_destroy(cr);
    art.image = Image::fromSurface(surface);
    cairo_surface_destroy(surface);
    art.image.bleedIntoTransparent();
    return art;
}
