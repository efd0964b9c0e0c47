/*
 * Paints the player's ship and its effects as sprite sheets: the fighter banking, turning through
 * a full circle and seen from the side, plus an exhaust flame and a shield bubble. addTo registers
 * a function per file, and each fills a sheet through a callback that draws frame i in a cell of
 * width w and height h. The banking and turning sheets share fighterTop, so a change to that
 * outline alters both. Parts are painted from bottom to top, and later ones hide the inner ends of
 * earlier ones.
 */
#include "ShipArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = Paint::pi;

// Used by both the top and the side views, so the ship keeps its colours between sheets.
const Colour hull = Colour::rgb(0xC9D3DE);
const Colour canopy = Colour::rgb(0x4FC3F7);

// The fighter from above, nose up, in a 40x40 box around (0, 0). bank -1 hard left .. +1 hard right:
// the lowered wing foreshortens and darkens, the raised one catches the light.
void fighterTop(cairo_t* cr, const Colour& accent, double bank) {
    // The fuselage slides by the full shift and the wings by half of it, which adds to the
    // impression of rolling.
    const double shift = bank * 2.0;
    for (double side : {-1.0, 1.0}) {
        // The wing on the side the ship rolls towards dips away from the viewer.
        const double dip = std::max(0.0, side * bank);
        // At most one of dip and rise is above 0 for a wing, and both are 0 in level flight. At
        // bank 1 the right wing has dip 1 and span 0.55, the left one rise 1 and span 1.05.
        const double rise = std::max(0.0, -side * bank);
        const double span = 1.0 - 0.45 * dip + 0.05 * rise;
        const Colour wingColour = hull.darker(0.35 * dip).lighter(0.15 * rise);
        cairo_save(cr);
        cairo_translate(cr, shift * 0.5, 0);
        // The right wing's coordinates serve for both: a negative factor mirrors them to the left,
        // and span narrows them. A tip at 17 ends up at 9.35 when fully dipped.
        cairo_scale(cr, side * span, 1);
        // Swept wing.
        cairo_move_to(cr, 2, -6);
        cairo_line_to(cr, 17, 7);
        cairo_line_to(cr, 17, 11);
        cairo_line_to(cr, 4, 9);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, wingColour, -6, 11, 0.9);
        // Coloured wing tip and stripe.
        cairo_move_to(cr, 14, 4.3);
        cairo_line_to(cr, 17, 7);
        cairo_line_to(cr, 17, 11);
        cairo_line_to(cr, 14, 10.6);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, accent.darker(0.3 * dip), 4, 11, 0.6);
        // Wing cannon.
        Paint::roundedRect(cr, 8.5, -1, 2, 8, 1);
        Paint::shadeVertical(cr, Colour::rgb(0x78909C).darker(0.3 * dip), -1, 7, 0.5);
        // Tail fin.
        cairo_move_to(cr, 3, 8);
        cairo_line_to(cr, 8, 14);
        cairo_line_to(cr, 8, 16);
        cairo_line_to(cr, 3, 15);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, accent.darker(0.2 + 0.3 * dip), 8, 16, 0.6);
        cairo_restore(cr);
    }
    // This shift has no save around it and is still in force on return, so a caller that draws
    // more afterwards must allow for it.
    cairo_translate(cr, shift, 0);
    // Canards near the nose.
    for (double side : {-1.0, 1.0}) {
        const double dip = std::max(0.0, side * bank);
        cairo_save(cr);
        cairo_scale(cr, side * (1.0 - 0.4 * dip), 1);
        cairo_move_to(cr, 2.5, -11);
        cairo_line_to(cr, 8, -7);
        cairo_line_to(cr, 8, -5.5);
        cairo_line_to(cr, 3, -7);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, accent.darker(0.25 * dip), -11, -5.5, 0.6);
        cairo_restore(cr);
    }
    // Exhaust nozzle, where the engine flame is drawn.
    Paint::roundedRect(cr, -3, 13, 6, 4.5, 1.5);
    Paint::shadeVertical(cr, Colour::rgb(0x455A64), 13, 17.5, 0.6);
    // Fuselage.
    cairo_move_to(cr, 0, -18);
    cairo_curve_to(cr, 3, -14, 4.5, -6, 4.5, 4);
    cairo_line_to(cr, 3.5, 16);
    cairo_line_to(cr, -3.5, 16);
    cairo_line_to(cr, -4.5, 4);
    cairo_curve_to(cr, -4.5, -6, -3, -14, 0, -18);
    cairo_close_path(cr);
    // The light's centre moves by -bank * 2, which cancels the shift above and keeps it at the
    // ship's original middle.
    Paint::shade(cr, hull.lighter(0.1), -bank * 2, -2, 14, 1.0);
    // Accent stripe down the spine.
    cairo_move_to(cr, -1.2, -12);
    cairo_line_to(cr, 1.2, -12);
    cairo_line_to(cr, 1.6, 14);
    cairo_line_to(cr, -1.6, 14);
    cairo_close_path(cr);
    Paint::flat(cr, accent.withAlpha(0.85), 0);
    // Panel lines.
    cairo_set_source_rgba(cr, 0.2, 0.25, 0.3, 0.45);
    cairo_set_line_width(cr, 0.5);
    for (double y : {2.0, 8.0}) {
        cairo_move_to(cr, -4.2, y);
        cairo_line_to(cr, 4.2, y);
    }
    cairo_stroke(cr);
    // Canopy.
    Paint::ellipse(cr, -bank * 0.8, -6, 2.6, 5);
    Paint::shade(cr, canopy, -bank * 0.8, -7, 5, 0.7);
    Paint::gloss(cr, -1 - bank * 0.8, -8, 1, 2, 0.9);
}

Artwork bankingFighter(const Colour& accent) {
    SpriteSheet sheet;
    sheet.addFrames(9, 40, 40, [accent](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // Frame 4 is level, 0 is hard left and 8 hard right, in steps of 0.25. Dividing by 4.0
        // matters: with integers only -1, 0 and 1 would come out.
        fighterTop(cr, accent, (i - 4) / 4.0);
    });
    return sheet.render();
}

Artwork rotatingFighter() {
    SpriteSheet sheet(8 * 42 + 2);
    sheet.addFrames(32, 40, 40, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // Positive angles turn clockwise on screen, 11.25 degrees per frame, so the nose points
        // right in frame 8.
        cairo_rotate(cr, i * 2 * pi / 32);
        // Takes the same angle as the rotation and is a named local so that it lives until the
        // ship is drawn; an unnamed temporary would be gone before fighterTop runs.
        const Paint::TurnedLight light(i * 2 * pi / 32);
        // The wing tip corner (17, 11) is 20.2 from the centre and would cross the cell's edge at
        // some angles; scaled by 0.9 it reaches 18.2.
        cairo_scale(cr, 0.9, 0.9);
        fighterTop(cr, Colour::rgb(0x1E88E5), 0);
    });
    return sheet.render();
}

// Frame 0 faces left, frame 1 right.
Artwork sideFighter() {
    SpriteSheet sheet;
    sheet.addFrames(2, 48, 20, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // Mirrors everything drawn below, so the two directions cannot drift apart.
        if (i == 1) cairo_scale(cr, -1, 1);
        // Drawn facing left. Tail fin.
        cairo_move_to(cr, 13, -1);
        cairo_line_to(cr, 20, -9);
        cairo_line_to(cr, 23, -9);
        cairo_line_to(cr, 21, 0);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, Colour::rgb(0x1E88E5), -9, 0, 0.7);
        // Fuselage.
        cairo_move_to(cr, -23, 1);
        cairo_curve_to(cr, -18, -4, -8, -5, 4, -4);
        cairo_line_to(cr, 22, -2);
        cairo_line_to(cr, 22, 4);
        cairo_line_to(cr, -6, 5);
        cairo_curve_to(cr, -14, 5, -20, 4, -23, 1);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, hull, -5, 5, 0.9);
        // Wing seen edge-on.
        cairo_move_to(cr, -4, 2);
        cairo_line_to(cr, 10, 2);
        cairo_line_to(cr, 14, 5);
        cairo_line_to(cr, 0, 5);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, hull.darker(0.25), 2, 5, 0.6);
        // Exhaust nozzle under the tail, where the engine flame is placed (16 behind, 5 below).
        Paint::roundedRect(cr, 13, 2.5, 6, 4, 1.5);
        Paint::shadeVertical(cr, Colour::rgb(0x455A64), 2.5, 6.5, 0.6);
        // Canopy.
        cairo_move_to(cr, -12, -3);
        cairo_curve_to(cr, -9, -9, -2, -9, 2, -4);
        cairo_close_path(cr);
        Paint::shade(cr, canopy, -6, -6, 5, 0.7);
        Paint::gloss(cr, -7, -6, 2.5, 1, 0.9);
        Colour::rgb(0x1E88E5).set(cr);
        cairo_rectangle(cr, -8, 0, 24, 1.4);
        cairo_fill(cr);
    });
    return sheet.render();
}

// Exhaust flame burning downwards from the cell's centre: the flame is drawn centred on the
// exhaust point its owner gives, so the jet starts there. Frame i grows with the engine's power.
Artwork engineFlame() {
    SpriteSheet sheet;
    sheet.addFrames(7, 12, 32, [](cairo_t* cr, int i, double w, double h) {
        // Frame 0 is 3 long and frame 6 is 15, ending at row 31 of 32. The half width grows from
        // 3.2 to 4.7, within the 6 available.
        const double len = 3 + i * 2.0, half = 3.2 + i * 0.25;
        const double cx = w / 2, root = h / 2;
        auto flame = [&](double scale, const Colour& inner, const Colour& outer) {
            // Runs down the left side to the tip and back up the right. scale shrinks width and
            // length together while the root stays put.
            cairo_move_to(cr, cx - half * scale, root);
            cairo_curve_to(cr, cx - half * scale, root + len * 0.4 * scale, cx - 1, root + len * scale - 1, cx,
                           root + len * scale);
            cairo_curve_to(cr, cx + 1, root + len * scale - 1, cx + half * scale, root + len * 0.4 * scale,
                           cx + half * scale, root);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, root, 0, root + len * scale);
            inner.addStop(p, 0);
            outer.addStop(p, 0.55);
            // Fading to the outer colour with alpha 0 makes the tip dissolve instead of ending in
            // a hard edge.
            outer.withAlpha(0).addStop(p, 1);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        };
        flame(1.0, Colour::rgb(0xFFB74D, 0.9), Colour::rgb(0xFF5722, 0.8));
        // The smaller, hotter core has to follow the outer flame, which would otherwise cover it.
        flame(0.65, Colour::rgb(0xFFFFFF), Colour::rgb(0xFFEB3B, 0.9));
    });
    return sheet.render();
}

// The shield bubble pulses over 11 frames (played forwards and back).
Artwork shield() {
    SpriteSheet sheet;
    sheet.addFrames(11, 56, 56, [](cairo_t* cr, int i, double w, double h) {
        // The radius grows from 25 to 26.5, which stays inside the half cell of 28.
        const double t = i / 10.0, cx = w / 2, cy = h / 2, r = 25 + t * 1.5;
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - 6, cy - 8, 2, cx, cy, r);
        // The bubble is nearly clear in the middle and densest at the rim, so the ship inside
        // remains visible.
        cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 0.95, 1, 0.10);
        cairo_pattern_add_color_stop_rgba(p, 0.75, 0.3, 0.75, 1, 0.18 + 0.1 * t);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.9, 1, 0.75);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, r, 0, 2 * pi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // A bright arc that travels round the rim.
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0.85, 1, 1, 0.8);
        // The arc's start moves from -135 to -45 degrees across the top, passing -90 in frame 5.
        // It is 0.9 radians long, and its outer edge lies 1 inside the rim.
        const double a = -pi * 0.75 + t * pi * 0.5;
        cairo_arc(cr, cx, cy, r - 2, a, a + 0.9);
        cairo_stroke(cr);
        Paint::gloss(cr, cx - 9, cy - 11, 6, 4, 0.45);
    });
    return sheet.render();
}
}  // namespace

void ShipArt::addTo(AssetCatalog& catalog) {
    // The two banking sheets differ only in accent; this blue is also the one used by the turning
    // and side views.
    catalog.tga("gfx/zk4/fighter-2.tga", [] { return bankingFighter(Colour::rgb(0x1E88E5)); });
    catalog.tga("gfx/zk4/fighter.tga", [] { return bankingFighter(Colour::rgb(0xE53935)); });
    catalog.tga("gfx/zk4/fighter360.tga", rotatingFighter);
    catalog.tga("gfx/zk4/fighter-sideview.tga", sideFighter);
    catalog.tga("gfx/zk4/engine.tga", engineFlame);
    catalog.tga("gfx/zk4/shield2.tga", shield);
}
