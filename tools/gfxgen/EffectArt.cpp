/*
 * Draws four animated effects as vector shapes, one callback per frame, and registers their
 * functions under texture paths. Within a callback the frame number becomes a progress value that
 * drives size, position and opacity, so an animation is a set of formulas rather than stored
 * pictures. Where shapes are irregular, the random generator is seeded afresh inside the callback,
 * so every frame repeats the same sequence and the shape evolves instead of flickering.
 */
#include "EffectArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "Rng.h"
#include "SpriteSheet.h"

#include <cmath>

namespace {
constexpr double pi = Paint::pi;

// 20 stages from a fresh dense puff to almost nothing; the puff swells as it thins.
Artwork smoke() {
    SpriteSheet sheet;
    sheet.addFrames(20, 16, 16, [](cairo_t* cr, int i, double w, double h) {
        const double t = i / 19.0;
        // Opacity runs from 0.94 in frame 0 to 0.04 in frame 19, so the last frame is still
        // faintly there.
        const double alpha = 0.9 * std::pow(1 - t, 1.6) + 0.04;
        Rng rng(77);
        for (int k = 0; k < 6; ++k) {
            // Each lobe takes its random numbers in the order angle, distance, radius. An extra
            // draw, or one made only in some frames, would shift all the lobes after it.
            const double a = k * pi / 3 + rng.range(-0.4, 0.4), d = rng.range(1.0, 2.2) * (1 + t * 0.6);
            const double r = (3.4 + rng.range(0, 1.2)) * (0.9 + t * 0.55);
            const double x = w / 2 + std::cos(a) * d, y = h / 2 + std::sin(a) * d;
            cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, 0, x, y, r);
            // Grey falls from 0.86 to 0.64. At 0.86 the blue of the first stop is exactly 1, so a
            // higher start would be clipped.
            const double g = 0.86 - 0.22 * t;
            cairo_pattern_add_color_stop_rgba(p, 0, g + 0.12, g + 0.12, g + 0.14, alpha);
            cairo_pattern_add_color_stop_rgba(p, 0.55, g - 0.05, g - 0.05, g - 0.02, alpha * 0.85);
            // Zero alpha at the radius lets overlapping lobes melt together without a hard edge.
            cairo_pattern_add_color_stop_rgba(p, 1, g - 0.25, g - 0.25, g - 0.22, 0);
            cairo_set_source(cr, p);
            cairo_arc(cr, x, y, r, 0, 2 * pi);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    });
    return sheet.render();
}

// frame = stage x 32 + direction; direction 0 points up, clockwise; stage 0 brightest.
Artwork sparks() {
    SpriteSheet sheet(32 * 10 + 2);
    sheet.addFrames(128, 8, 8, [](cairo_t* cr, int index, double w, double h) {
        // Index 37 is stage 1, direction 5, which turns the spark by 5 x 11.25 = 56.25 degrees.
        const int stage = index / 32, dir = index % 32;
        const double fade = 1.0 - stage * 0.24;
        cairo_translate(cr, w / 2, h / 2);
        // Cairo's y axis points down, so positive angles turn clockwise. The origin must already
        // be at the cell centre, or the spark would swing round the corner.
        cairo_rotate(cr, dir * 2 * pi / 32);
        // Half the length shrinks from 3.8 to 2.3. It stays below 4, the half cell, so the tips
        // fit in every direction.
        const double len = 3.8 - stage * 0.5;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -len, 0, len);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, fade);
        cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.75, 0.2, fade * 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0, 0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, 0, -len);
        cairo_line_to(cr, 1.2, -len + 1.5);
        cairo_line_to(cr, 0, len);
        cairo_line_to(cr, -1.2, -len + 1.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    return sheet.render();
}

// A soap-bubble ring that swells and fades where a pick-up was taken.
Artwork smokeBubble() {
    SpriteSheet sheet;
    sheet.addFrames(8, 32, 32, [](cairo_t* cr, int i, double w, double h) {
        // The radius grows from 5 to 15, just inside the half cell of 16. In frame 7 a is 0, so
        // the ring has vanished.
        const double t = i / 7.0, r = 5 + t * 10, a = 1 - t;
        // Inside the inner circle cairo extends the first stop, which is transparent, so the
        // middle of the bubble stays clear.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.6, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.8, 0.95, 1, 0.5 * a);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.9 * a);
        cairo_set_source(cr, p);
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * pi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        Paint::gloss(cr, w / 2 - r * 0.4, h / 2 - r * 0.45, r * 0.3, r * 0.2, 0.8 * a);
        // Little sparkles around the rim.
        for (int k = 0; k < 6; ++k) {
            // Adding t turns the sparkles by one radian over the animation.
            const double ang = k * pi / 3 + t;
            Paint::glow(cr, w / 2 + std::cos(ang) * (r + 2), h / 2 + std::sin(ang) * (r + 2), 2.2,
                        Colour::rgb(0xFFF9C4, a));
        }
    });
    return sheet.render();
}

// Only builds the path; the caller paints it. The widest point lies 0.3 ry below the centre. The
// lower curve does not reach its control points: with ry = 7 the top is 7 above the centre and the
// bottom about 5.8 below.
void eggOutline(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.8, cy - ry, cx + rx, cy, cx + rx, cy + ry * 0.3);
    cairo_curve_to(cr, cx + rx, cy + ry, cx - rx, cy + ry, cx - rx, cy + ry * 0.3);
    cairo_curve_to(cr, cx - rx, cy, cx - rx * 0.8, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

// Frame 0 the falling egg; frames 1..5 its splat on the floor, bursting, spreading and drying.
Artwork egg() {
    SpriteSheet sheet;
    sheet.add(12, 16, [](cairo_t* cr, double w, double h) {
        eggOutline(cr, w / 2, h / 2, 5, 7);
        Paint::shade(cr, Colour::rgb(0xFAF3E0), w / 2, h / 2, 7, 0.9);
        Paint::gloss(cr, w / 2 - 1.5, h / 2 - 3, 1.3, 2, 0.8);
    });
    for (int i = 1; i <= 5; ++i) {
        // i is captured by value, so each callback keeps its own frame number even if it runs
        // after the loop has moved on.
        sheet.add(32, 16, [i](cairo_t* cr, double w, double h) {
            // t runs from 0 in frame 1 to 1 in frame 5, while opacity drops only to 0.6, so the
            // splat remains clearly visible at the end.
            const double t = (i - 1) / 4.0, fade = 1 - t * 0.4;
            const double cx = w / 2, cy = h - 5.5, rx = 8 + t * 5, ry = 3.2 + t * 1.2;
            Rng rng(11);
            // Egg white with a wavy rim, seen from low down.
            for (int k = 0; k <= 24; ++k) {
                const double a = k * 2 * pi / 24, wobble = k == 24 ? 1.0 : 1 + rng.range(-0.18, 0.18);
                // On an empty path the first cairo_line_to acts as a move_to, so no separate
                // starting point is needed.
                cairo_line_to(cr, cx + std::cos(a) * rx * wobble, cy + std::sin(a) * ry * wobble);
            }
            cairo_close_path(cr);
            Paint::shade(cr, Colour::rgb(0xFFFDF2, fade), cx - 2, cy - 1, rx, 0.7);
            // Yolk.
            Paint::ellipse(cr, cx + 1, cy - 0.8, 3.6 + t * 0.5, 2.4);
            Paint::shade(cr, Colour::rgb(0xFFA000, fade), cx + 1, cy - 0.8, 3.6, 0.6);
            Paint::gloss(cr, cx, cy - 1.6, 1.3, 0.7, 0.8 * fade);
            // Drops thrown up at first, lying round the splat later.
            for (int k = 0; k < 5; ++k) {
                const double side = k % 2 ? 1 : -1, spread = rx + 2 + k * 1.3;
                // In frame 1 the drops hang 4 to 10 pixels above the splat's centre line; in frame
                // 5 they all lie on it.
                const double lift = (1 - t) * (4 + k * 1.5);
                Paint::ellipse(cr, cx + side * spread * 0.9, cy - lift, 1.2, 1.0);
                Paint::flat(cr, Colour::rgb(0xFFFDF2, fade), 0.4);
            }
            // Two shell halves.
            for (double dx : {-rx * 0.7, rx * 0.75}) {
                cairo_move_to(cr, cx + dx - 2.5, cy + 0.5);
                cairo_curve_to(cr, cx + dx - 2.5, cy - 4, cx + dx + 2.5, cy - 4, cx + dx + 2.5, cy + 0.5);
                // These three points cut a jagged broken edge into the underside of the dome.
                cairo_line_to(cr, cx + dx + 1, cy - 0.8);
                cairo_line_to(cr, cx + dx, cy + 0.6);
                cairo_line_to(cr, cx + dx - 1.2, cy - 0.8);
                cairo_close_path(cr);
                Paint::shade(cr, Colour::rgb(0xF3E5C8, fade), cx + dx, cy - 2, 3, 0.5);
            }
        });
    }
    return sheet.render();
}
}  // namespace

void EffectArt::addTo(AssetCatalog& catalog) {
    // The functions are handed over uncalled, so nothing is drawn here.
    catalog.tga("gfx/zk4/smoke.tga", smoke);
    catalog.tga("gfx/zk4/sparc.tga", sparks);
    catalog.tga("gfx/zk4/smokeBubble.tga", smokeBubble);
    catalog.tga("gfx/zk4/egg.tga", egg);
}
