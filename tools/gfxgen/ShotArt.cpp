/*
 * Draws projectile sprites with cairo and registers a builder for each image name in a catalogue.
 * Turning shots go through a SpriteSheet, whose callback moves the origin to the cell's centre,
 * rotates by the frame's share of a full turn and then draws a shape that points up around (0, 0).
 * Fixed shapes use a single Paint::picture, and the laser replaces that picture's skins with three
 * of its own. The shapes rely on the origin being centred first and on drawing order, since later
 * layers cover earlier ones.
 */
#include "ShotArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = Paint::pi;

const Colour crystalRed = Colour::rgb(0xFF5252);
const Colour neutronGreen = Colour::rgb(0x69F0AE);
const Colour laserYellow = Colour::rgb(0xFFEE58);
const Colour boltPurple = Colour::rgb(0xD05CFF);

// A cut gem pointing up, of half-width hw and half-length hl, with a glow round it.
void crystal(cairo_t* cr, double hw, double hl, const Colour& c) {
    // The glow goes down first so that the gem is painted over its middle.
    Paint::glow(cr, 0, 0, hl * 1.1, c.withAlpha(0.55));
    cairo_move_to(cr, 0, -hl);
    cairo_line_to(cr, hw, -hl * 0.25);
    cairo_line_to(cr, hw * 0.6, hl);
    cairo_line_to(cr, -hw * 0.6, hl);
    cairo_line_to(cr, -hw, -hl * 0.25);
    cairo_close_path(cr);
    Paint::shade(cr, c, -hw * 0.3, -hl * 0.3, hl, 0.6);
    // Facets.
    cairo_move_to(cr, 0, -hl);
    cairo_line_to(cr, 0, hl);
    cairo_move_to(cr, -hw, -hl * 0.25);
    cairo_line_to(cr, hw, -hl * 0.25);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

// Image i is the gem heading i x (360 / count) degrees clockwise from up.
Artwork crystalStrip(int size, double hw, double hl, bool twin) {
    // Exactly eight cells fit in a row: for size 16 the limit is 8 * 18 + 2 = 146, and the eighth
    // frame starts at 128 with its right gutter ending at 146. The 2s match SpriteSheet's default
    // gutter and must follow it if it changes.
    SpriteSheet sheet(8 * (size + 2) + 2);
    sheet.addFrames(32, size, size, [=](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, i * 2 * pi / 32);
        // The light takes the same angle as the rotation, so the two must change together. As a
        // named object it lives until the callback ends and so spans the crystal calls.
        const Paint::TurnedLight light(i * 2 * pi / 32);
        if (twin) {
            // For hw 3.2 the gems are centred at -2.88 and 2.88 with half-width 2.24, which leaves
            // 1.28 pixels between them. Without the save and restore, the second shift would start
            // from the first gem's place.
            for (double dx : {-hw * 0.9, hw * 0.9}) {
                cairo_save(cr);
                cairo_translate(cr, dx, 0);
                crystal(cr, hw * 0.7, hl, crystalRed);
                cairo_restore(cr);
            }
        } else {
            crystal(cr, hw, hl, crystalRed);
        }
    });
    return sheet.render();
}

// Three strips for beams of growing power. The beam stretches a strip over its whole height, so
// each strip is uniform from top to bottom and fills the image's height (wrapping stays seamless).
Artwork laser() {
    const int widths[3] = {4, 8, 12};
    const int height = 32;
    // The strips cover x 2 to 6, 10 to 18 and 22 to 34, so the last one ends at the image's right
    // edge.
    Artwork art = Paint::picture(4 + 8 + 12 + 4 * 2 + 2, height, [&](cairo_t* cr) {
        double x = 2;
        for (int w : widths) {
            // The gradient is placed in picture coordinates, so each strip needs its own, running
            // from clear edges to a white core.
            cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, laserYellow.r, laserYellow.g * 0.6, 0, 0.0);
            cairo_pattern_add_color_stop_rgba(p, 0.25, laserYellow.r, laserYellow.g, laserYellow.b * 0.5, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 0.75, laserYellow.r, laserYellow.g, laserYellow.b * 0.5, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 1, laserYellow.r, laserYellow.g * 0.6, 0, 0.0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, x, 0, w, height);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            x += w + 4;
        }
    });
    // One skin per beam width replaces the picture's own. This walk must step by w + 4 just as the
    // drawing loop does, or the rectangles miss the strips.
    art.skins.clear();
    int x = 2;
    for (int w : widths) {
        art.skins.push_back({x, 0, w, height, 0, 0});
        x += w + 4;
    }
    return art;
}

// A jagged energy bolt pointing up inside a w x h box around (0, 0).
void bolt(cairo_t* cr, double w, double h, const Colour& c) {
    Paint::glow(cr, 0, 0, h * 0.55, c.withAlpha(0.45));
    const double hw = w * 0.3, hh = h * 0.44;
    cairo_move_to(cr, 0, -hh);
    cairo_line_to(cr, hw, -hh * 0.5);
    cairo_line_to(cr, -hw, 0);
    cairo_line_to(cr, hw, hh * 0.5);
    cairo_line_to(cr, 0, hh);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // cairo_stroke clears the path, so a copy is kept to trace the same line again as a thin white
    // core. For w 12 the two strokes are 3.6 and 1.2 wide; the lower limits take over below w 5
    // and w 7.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, std::max(1.5, w * 0.3));
    c.set(cr);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, std::max(0.7, w * 0.1));
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

Artwork zigzag(int w, int h, const Colour& c) {
    return Paint::picture(w, h, [=](cairo_t* cr) {
        // w and h are integers here, so dividing by 2.0 keeps the half pixel of an odd size.
        cairo_translate(cr, w / 2.0, h / 2.0);
        bolt(cr, w, h, c);
    });
}

Artwork purpleStrip() {
    // The default sheet width holds all 16 headings in one row, 16 * 22 + 2 = 354 pixels wide.
    SpriteSheet sheet;
    sheet.addFrames(16, 20, 20, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, i * 2 * pi / 16);
        // The line ends 7.92 from the centre and its stroke adds 1.65, so it stays within the
        // cell's 10 at every heading.
        bolt(cr, 11, 18, boltPurple);
    });
    return sheet.render();
}

// The smart-bomb missile, heading i x 11.25 degrees clockwise from up.
Artwork missile() {
    SpriteSheet sheet(8 * 26 + 2);
    sheet.addFrames(32, 24, 24, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, i * 2 * pi / 32);
        const Paint::TurnedLight light(i * 2 * pi / 32);
        Paint::glow(cr, 0, 9.5, 4, Colour::rgb(0xFFB74D, 0.9));
        // The factor s mirrors one fin to both sides. The hull comes after them and, at half-width
        // 2.2, covers their inner edges at 1.5.
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, 1.5 * s, 3);
            cairo_line_to(cr, 4.5 * s, 8);
            cairo_line_to(cr, 4.5 * s, 9.5);
            cairo_line_to(cr, 1.5 * s, 8);
            cairo_close_path(cr);
            Paint::flat(cr, Colour::rgb(0xE53935), 0.5);
        }
        cairo_move_to(cr, 0, -10);
        cairo_curve_to(cr, 2.2, -8, 2.2, -5, 2.2, -3);
        cairo_line_to(cr, 2.2, 8);
        cairo_line_to(cr, -2.2, 8);
        cairo_line_to(cr, -2.2, -3);
        cairo_curve_to(cr, -2.2, -5, -2.2, -8, 0, -10);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xCFD8DC), -1, -2, 8, 0.7);
        // The nose cap shares the hull's tip and is drawn last so that its red lies over the grey.
        cairo_move_to(cr, 0, -10);
        cairo_curve_to(cr, 2.2, -8, 2.2, -6, 2.2, -5.5);
        cairo_line_to(cr, -2.2, -5.5);
        cairo_curve_to(cr, -2.2, -6, -2.2, -8, 0, -10);
        cairo_close_path(cr);
        Paint::flat(cr, Colour::rgb(0xE53935), 0.5);
    });
    return sheet.render();
}
}  // namespace

// The callables capture nothing, so they stay valid after this method returns.
void ShotArt::addTo(AssetCatalog& catalog) {
    catalog.tga("gfx/zk4/crystal2.tga", [] { return crystalStrip(16, 2.6, 6.5, false); });
    catalog.tga("gfx/zk4/crystal-double.tga", [] { return crystalStrip(20, 3.2, 7.5, true); });
    catalog.tga("gfx/zk4/laser.tga", laser);
    catalog.tga("gfx/zk4/zigzag.tga", [] { return zigzag(12, 20, neutronGreen); });
    catalog.tga("gfx/zk4/zigzag-small.tga", [] { return zigzag(8, 16, neutronGreen); });
    catalog.tga("gfx/zk4/zigzag-big.tga", [] { return zigzag(16, 28, neutronGreen); });
    catalog.tga("gfx/zk4/zigzag-purple.tga", purpleStrip);
    catalog.tga("gfx/zk4/missile.tga", missile);
}
