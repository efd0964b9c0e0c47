/*
 * Draws the collectable items, the small status icons and the score plate with its bonus icons.
 * Animated items are built as SpriteSheet frames whose callback works out the pose from the frame
 * number, while single icons go through Paint::picture. Shapes follow the same rhythm of adding a
 * path, then shading it, which empties the path for the next shape. addTo ties each drawing
 * function to its output path.
 */
#include "PickupArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = Paint::pi;

// Shared by the coin and the star icon, so a change here recolours both.
const Colour gold = Colour::rgb(0xFFC107);

// A coin turning about its vertical axis.
Artwork coin() {
    SpriteSheet sheet;
    sheet.addFrames(8, 16, 16, [](cairo_t* cr, int i, double w, double h) {
        // Eight frames cover half a turn, which is enough because fabs makes both faces look
        // alike. Frame 0 has rx = 7, frame 4 is edge-on and held at 1.2, and frame 7 is back to
        // about 6.5, ready to loop.
        const double c = std::cos(i * pi / 8);
        const double rx = std::max(1.2, 7 * std::fabs(c));
        Paint::ellipse(cr, w / 2, h / 2, rx, 7);
        Paint::shade(cr, gold, w / 2, h / 2, 7, 0.8);
        // The inner ring and gloss are left out when the coin is too narrow to hold them: frame 2
        // has rx of about 4.9 and gets them, frame 3 has about 2.7 and does not.
        if (rx > 3) {
            Paint::ellipse(cr, w / 2, h / 2, rx * 0.62, 4.4);
            gold.darker(0.35).set(cr);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            Paint::gloss(cr, w / 2 - rx * 0.35, h / 2 - 3, rx * 0.25, 1.8, 0.8);
        }
    });
    return sheet.render();
}

// A wrapped present in the weapon's colour, its ribbon glinting.
Artwork giftbox(const Colour& paper) {
    SpriteSheet sheet;
    sheet.addFrames(4, 24, 24, [paper](cairo_t* cr, int i, double w, double) {
        // The four frames give offsets of 0, 0.8, 0 and -0.8, a small bob that loops without a
        // jump.
        const double bob = std::sin(i * pi / 2) * 0.8;
        cairo_translate(cr, w / 2, 13 + bob);
        const Colour ribbon = Colour::rgb(0xFFF59D);
        Paint::roundedRect(cr, -8, -5, 16, 13, 1.5);
        Paint::shade(cr, paper, -3, -1, 12, 0.9);
        // The lid spans -8.5 to -4 and the box starts at -5, so they overlap by one unit and leave
        // no gap. The lid is drawn second to lie on top.
        Paint::roundedRect(cr, -9.5, -8.5, 19, 4.5, 1.2);
        Paint::shade(cr, paper.lighter(0.15), -3, -7, 10, 0.9);
        // Runs from the lid's top at -8.5 to the box's bottom at 8, so one strip crosses both
        // parts.
        cairo_rectangle(cr, -1.6, -8.5, 3.2, 16.5);
        Paint::flat(cr, ribbon, 0);
        // One bow loop is described once and mirrored by the scale of -1. The save and restore
        // keep the mirroring away from the other loop and the glint.
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, 0, -9);
            cairo_scale(cr, s, 1);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 2, -5, 7, -4, 5, -1);
            cairo_curve_to(cr, 4, 0, 2, 0.5, 0, 0);
            cairo_close_path(cr);
            Paint::shade(cr, ribbon, 2, -2, 4, 0.6);
            cairo_restore(cr);
        }
        // The glint moves right with the frame number: x is -5, -1.5, 2 and 5.5.
        Paint::glow(cr, -5 + i * 3.5, -6, 3, Colour::rgb(0xFFFFFF, 0.9));
    });
    return sheet.render();
}

// An atom: a glowing nucleus and three electrons on tilted orbits.
Artwork atom() {
    SpriteSheet sheet;
    sheet.addFrames(8, 24, 24, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        Paint::glow(cr, 0, 0, 11, Colour::rgb(0x40C4FF, 0.45));
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            // Tilts the three orbits by 0, 60 and 120 degrees. Each electron is placed before the
            // restore, in the same tilted axes, so it stays on its own ellipse.
            cairo_rotate(cr, k * pi / 3);
            Paint::ellipse(cr, 0, 0, 10, 3.6);
            cairo_set_source_rgba(cr, 0.7, 0.95, 1, 0.85);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            // One full circle over eight frames, 45 degrees a step. The 2.1 radians between orbits
            // is close to a third of a turn, which keeps the electrons apart. The factors 10 and
            // 3.6 below must match the ellipse's radii.
            const double a = i * 2 * pi / 8 + k * 2.1;
            Paint::glow(cr, 10 * std::cos(a), 3.6 * std::sin(a), 2.6, Colour::rgb(0xFFFFFF));
            cairo_restore(cr);
        }
        // The nucleus comes last so that it covers the orbit lines crossing the centre.
        Paint::ellipse(cr, 0, 0, 3.2, 3.2);
        Paint::shade(cr, Colour::rgb(0xFF7043), 0, 0, 3.2, 0.6);
    });
    return sheet.render();
}

// Adds a closed heart to the path, with s as its scale. The lower tip lies at cy + 0.9 * s and the
// upper notch at cy - 0.45 * s; for cy = 5.2 and s = 4.2 that is y = 8.98 and y = 3.31. The second
// curve mirrors the first, so change both together.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.05, cx + s * 1.3, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

Artwork heart() {
    return Paint::picture(10, 10, [](cairo_t* cr) {
        heartPath(cr, 5, 5.2, 4.2);
        Paint::shade(cr, Colour::rgb(0xFF1744), 5, 5, 4.5, 0.7);
        Paint::gloss(cr, 3.3, 3.3, 1.2, 1, 0.8);
    });
}

Artwork bombIcon() {
    return Paint::picture(10, 12, [](cairo_t* cr) {
        // Puts the origin at the picture's centre. The outline's extremes of -5.5 and 5.5 then
        // land at y = 0.5 and 11.5, leaving half a pixel for the edge stroke.
        cairo_translate(cr, 5, 6);
        cairo_move_to(cr, 0, -5.5);
        cairo_curve_to(cr, 1.8, -4, 1.8, -2, 1.8, 0);
        cairo_line_to(cr, 1.8, 3.5);
        cairo_line_to(cr, 3.6, 5.5);
        cairo_line_to(cr, -3.6, 5.5);
        cairo_line_to(cr, -1.8, 3.5);
        cairo_line_to(cr, -1.8, 0);
        cairo_curve_to(cr, -1.8, -2, -1.8, -4, 0, -5.5);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xCFD8DC), -1, -2, 6, 0.7);
        cairo_rectangle(cr, -1.8, -3, 3.6, 1.3);
        Paint::flat(cr, Colour::rgb(0xE53935), 0);
    });
}

// Ten corners alternate between r and 0.45 * r, starting straight up. The first cairo_line_to acts
// as a move only when there is no current point, so the path must be empty on entry.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 10; ++k) {
        const double a = -pi / 2 + k * pi / 5, rr = k % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Frame 0 the score plate (drawn half off the screen's top and bottom edges, so symmetric both
// ways); frames 1-5 the bonus pop-up icons. The plate is just tall enough that the medium-font numbers
// drawn on it (2 below the top edge, 19 above the bottom edge) stay clear of its border.
Artwork hud() {
    // The order of the add calls fixes the frame numbers, so a new icon belongs at the end unless
    // the users of the sheet change too.
    SpriteSheet sheet;
    sheet.add(200, 44, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, 2, h / 2);
        cairo_line_to(cr, 20, 2);
        cairo_line_to(cr, w - 20, 2);
        cairo_line_to(cr, w - 2, h / 2);
        cairo_line_to(cr, w - 20, h - 2);
        cairo_line_to(cr, 20, h - 2);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        // The first and last stops are equal, so the shading mirrors about the middle as the
        // outline does.
        cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.32, 0.45, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.06, 0.08, 0.14, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.32, 0.45, 0.85);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0.6, 0.75, 0.9, 1);
        cairo_stroke(cr);
        // The two studs sit 26 from either end and follow the plate's width.
        for (double x : {26.0, w - 26.0}) {
            Paint::ellipse(cr, x, h / 2, 2.5, 2.5);
            Paint::shade(cr, Colour::rgb(0x4FC3F7), x, h / 2, 2.5, 0.5);
        }
    });
    // 1 multi kill / efficiency: a target.
    sheet.add(20, 20, [](cairo_t* cr, double, double) {
        Paint::ellipse(cr, 10, 10, 8.5, 8.5);
        Paint::shade(cr, Colour::rgb(0xF44336), 10, 10, 8.5, 0.8);
        // Smaller discs are painted over larger ones, so the visible rings are 3 and 2.7 wide.
        Paint::ellipse(cr, 10, 10, 5.5, 5.5);
        Paint::flat(cr, Colour::rgb(0xFFFFFF), 0);
        Paint::ellipse(cr, 10, 10, 2.8, 2.8);
        Paint::flat(cr, Colour::rgb(0xF44336), 0);
    });
    // 2 weapon / firepower: a lightning bolt.
    sheet.add(20, 20, [](cairo_t* cr, double, double) {
        cairo_move_to(cr, 12, 1);
        cairo_line_to(cr, 4, 11);
        cairo_line_to(cr, 9.5, 11);
        cairo_line_to(cr, 7, 19);
        cairo_line_to(cr, 16, 8);
        cairo_line_to(cr, 10.5, 8);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xFFEB3B), 9, 8, 9, 0.9);
    });
    // 3 extra life: a heart.
    sheet.add(20, 20, [](cairo_t* cr, double, double) {
        heartPath(cr, 10, 10.5, 8.5);
        Paint::shade(cr, Colour::rgb(0xFF1744), 10, 10, 9, 0.9);
        Paint::gloss(cr, 6.5, 6.5, 2.2, 1.7, 0.8);
    });
    // 4 the lucky bonuses: a gold star.
    sheet.add(20, 20, [](cairo_t* cr, double, double) {
        star(cr, 10, 10.5, 9.5);
        Paint::shade(cr, gold, 9, 9, 9, 0.9);
    });
    // 5 teamplay: two linked rings.
    sheet.add(20, 20, [](cairo_t* cr, double, double) {
        cairo_set_line_width(cr, 2.6);
        cairo_arc(cr, 7, 10, 5, 0, 2 * pi);
        Colour::rgb(0x29B6F6).set(cr);
        cairo_stroke(cr);
        // The centres are 6 apart with radius 5, so the rings overlap, and this one lies on top at
        // both crossings. Each stroke empties the path, which keeps the two arcs from being joined
        // by a line.
        cairo_arc(cr, 13, 10, 5, 0, 2 * pi);
        Colour::rgb(0x66BB6A).set(cr);
        cairo_stroke(cr);
    });
    return sheet.render();
}
}  // namespace

// The drawing functions are passed on, not called here. The gift boxes need a lambda because their
// drawing takes a colour.
void PickupArt::addTo(AssetCatalog& catalog) {
    catalog.tga("gfx/zk4/coin.tga", coin);
    catalog.tga("gfx/zk4/giftbox-red.tga", [] { return giftbox(Colour::rgb(0xE53935)); });
    catalog.tga("gfx/zk4/giftbox-green.tga", [] { return giftbox(Colour::rgb(0x43A047)); });
    catalog.tga("gfx/zk4/giftbox-yellow.tga", [] { return giftbox(Colour::rgb(0xFDD835)); });
    catalog.tga("gfx/zk4/atom.tga", atom);
    catalog.tga("gfx/zk4/heart.tga", heart);
    catalog.tga("gfx/zk4/iconbomb.tga", bombIcon);
    catalog.tga("gfx/zk4/hud.tga", hud);
}
