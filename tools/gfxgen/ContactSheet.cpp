/*
 * Draws all image outputs onto one wide PNG, each over a checkerboard that shows its transparency,
 * with path, size and skin count beneath. It works in two passes: the first scales the images and
 * flows their boxes into rows, which settles the sheet height, and the second creates the surface
 * and paints. The two passes are joined by index, so tiles and positions must stay the same length
 * and order.
 */
#include "ContactSheet.h"

#include "VectorText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
constexpr int sheetWidth = 2400;
constexpr int maxTile = 300;
constexpr int labelHeight = 30;
constexpr int margin = 10;

struct Tile {
    // Points into the caller's vector, which must stay unchanged while the tiles are in use.
    const Generator::Output* output;
    double scale;
    int w, h;  // tile box including the label
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip cuts off the squares that overhang the right and bottom edges when w or h is not a
    // multiple of 8.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.32, 0.32, 0.36);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.40, 0.40, 0.44);
    for (int yy = 0; yy * 8 < h; ++yy)
        for (int xx = 0; xx * 8 < w; ++xx)
            if ((xx + yy) % 2) cairo_rectangle(cr, x + xx * 8, y + yy * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}
}  // namespace

void ContactSheet::write(const std::vector<Generator::Output>& outputs, const std::string& pngFile) {
    std::vector<Tile> tiles;
    for (const auto& o : outputs) {
        if (!o.isImage) continue;
        const int iw = o.art.image.width(), ih = o.art.image.height();
        // Big sheets shrink to the tile; tiny sprites grow by whole steps so their pixels stay crisp.
        const int side = std::max(iw, ih);
        // A side of 600 gives 0.5, 100 gives 1, 20 gives 3 and 16 gives 4. The integer division
        // keeps enlargements whole, and it needs a side of at least one pixel.
        const double scale = side > maxTile ? double(maxTile) / side : std::max(1, std::min(4, 64 / side));
        // The minimum width leaves room for the text under a narrow sprite.
        const int w = std::max(220, int(std::ceil(iw * scale)));
        tiles.push_back({&o, scale, w, int(std::ceil(ih * scale)) + labelHeight});
    }
    // Flow the tiles into rows.
    std::vector<std::pair<int, int>> positions;
    int x = margin, y = margin, rowHeight = 0;
    for (const Tile& t : tiles) {
        // A tile is at most 300 wide, so the first one in a row always fits and no empty row
        // arises.
        if (x + t.w + margin > sheetWidth) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        positions.emplace_back(x, y);
        x += t.w + margin;
        rowHeight = std::max(rowHeight, t.h);
    }
    // The last row is not yet included in y. Without any images the sheet is still 20 pixels high.
    const int sheetHeight = y + rowHeight + margin;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        const auto& o = *t.output;
        const double px = positions[i].first, py = positions[i].second;
        const double iw = o.art.image.width() * t.scale, ih = o.art.image.height() * t.scale;
        checkerboard(cr, px, py, iw, ih);
        cairo_surface_t* img = o.art.image.toSurface();
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, t.scale, t.scale);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the source pattern, so it can be set only after the source surface
        // has been chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), t.scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        // The restore above has dropped the context's reference to img, so this releases the one
        // held here.
        cairo_surface_destroy(img);

        VectorText::select(cr, VectorText::Face::Sans, 11);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        // The baselines at 12 and 25 below the picture keep both text lines inside labelHeight.
        cairo_move_to(cr, px, py + ih + 12);
        cairo_show_text(cr, o.path.c_str());
        const std::string info = std::to_string(o.art.image.width()) + "x" + std::to_string(o.art.image.height()) +
                                 ", " + std::to_string(o.art.skins.size()) + " skin(s)";
        cairo_set_source_rgb(cr, 0.6, 0.65, 0.7);
        cairo_move_to(cr, px, py + ih + 25);
        cairo_show_text(cr, info.c_str());
    }
    cairo_destroy(cr);
    // The status is kept so that the surface is released before the exception is thrown.
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngFile.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + pngFile);
}
