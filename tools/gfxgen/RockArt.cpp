/*
 * Paints four sheets of a turning rock, 16 frames each, two of them with a tail of fire. addTo
 * gives the catalog one function per file, and each calls asteroid with its own size, burning flag
 * and seed. asteroid turns the frame number into an angle and, for a burning rock, layers flames,
 * rock and a warm glow in that order. The seed stays the same through a sheet, which is what makes
 * its frames show one rock turning.
 */
#include "RockArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "Rng.h"
#include "SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = Paint::pi;

// A lumpy rock of radius r around (0, 0), turned by angle; the light stays top left.
void rock(cairo_t* cr, double r, double angle, std::uint64_t seed, const Colour& c) {
    // A fresh generator per call replays the same corners and craters for a given seed; only angle
    // differs between frames.
    Rng rng(seed);
    double radii[11];
    for (double& v : radii) v = r * rng.range(0.78, 1.0);
    for (int k = 0; k < 11; ++k) {
        const double a = angle + k * 2 * pi / 11;
        cairo_line_to(cr, radii[k] * std::cos(a), radii[k] * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The floor of 0.8 matters for small rocks: r 10.8 gives 0.77 and is raised, while r 21.6
    // gives 1.54.
    Paint::shade(cr, c, 0, 0, r, std::max(0.8, r / 14));
    // Craters ride round with the rock.
    for (int k = 0; k < 4; ++k) {
        const double a = angle + rng.range(0, 2 * pi), d = r * rng.range(0.1, 0.55), cr0 = r * rng.range(0.12, 0.22);
        const double x = d * std::cos(a), y = d * std::sin(a);
        Paint::ellipse(cr, x, y, cr0, cr0);
        Paint::flat(cr, c.darker(0.35), 0);
        // The paler inner disc is shifted down and right by a fixed amount, not turned with the
        // rock, so the dark crescent stays at the top left as the light demands. It fits inside
        // the crater: 0.28 of shift plus 0.7 of radius is 0.98 of cr0.
        Paint::ellipse(cr, x + cr0 * 0.2, y + cr0 * 0.2, cr0 * 0.7, cr0 * 0.7);
        Paint::flat(cr, c.darker(0.1), 0);
    }
}

void flames(cairo_t* cr, double r, int frame) {
    // A flame tail streams upwards behind a falling rock and flickers from frame to frame.
    Paint::glow(cr, 0, -r * 0.3, r * 1.8, Colour::rgb(0xFF6D00, 0.55));
    // Seeding by frame gives each frame its own flicker, yet the same one on every run.
    Rng rng(100 + frame);
    const struct {
        double width, length;
        Colour inner, outer;
    } layers[] = {{1.25, 2.3, Colour::rgb(0xFF9100, 0.9), Colour::rgb(0xD50000, 0)},
                  {0.95, 1.8, Colour::rgb(0xFFD740, 0.95), Colour::rgb(0xFF6D00, 0)},
                  {0.6, 1.3, Colour::rgb(0xFFFDE7), Colour::rgb(0xFFD740, 0)}};
    for (const auto& l : layers) {
        const double hw = r * l.width, len = r * l.length * rng.range(0.85, 1.1), sway = rng.range(-0.25, 0.25) * r;
        cairo_move_to(cr, -hw, 0);
        cairo_curve_to(cr, -hw, -len * 0.45, sway - hw * 0.2, -len * 0.75, sway, -len);
        cairo_curve_to(cr, sway + hw * 0.2, -len * 0.75, hw, -len * 0.45, hw, 0);
        // Angles grow towards positive y, which is down, so this half circle runs from the right
        // edge under the rock to the left edge and closes the flame.
        cairo_arc(cr, 0, 0, hw, 0, pi);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, -len);
        l.inner.addStop(p, 0.2);
        l.outer.addStop(p, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

Artwork asteroid(int size, bool burning, std::uint64_t seed) {
    SpriteSheet sheet;
    sheet.addFrames(16, size, size, [=](cairo_t* cr, int i, double w, double h) {
        // Steps of 22.5 degrees; a 17th frame would equal frame 0, so the turn loops without a
        // jump.
        const double angle = i * 2 * pi / 16;
        if (burning) {
            // The centre sits low to leave room for the tail above; the rock still ends at 0.64 +
            // 0.28 = 0.92 of the height.
            cairo_translate(cr, w / 2, h * 0.64);
            flames(cr, size * 0.26, i);
            rock(cr, size * 0.28, angle, seed, Colour::rgb(0x8D5A3C));
            Paint::glow(cr, 0, -size * 0.08, size * 0.22, Colour::rgb(0xFFAB40, 0.45));
        } else {
            cairo_translate(cr, w / 2, h / 2);
            rock(cr, size * 0.45, angle, seed, Colour::rgb(0x9E8E7E));
        }
    });
    return sheet.render();
}
}  // namespace

void RockArt::addTo(AssetCatalog& catalog) {
    catalog.tga("gfx/zk4/asteroid-small-rock.tga", [] { return asteroid(24, false, 1); });
    catalog.tga("gfx/zk4/asteroid-big-rock.tga", [] { return asteroid(48, false, 2); });
    catalog.tga("gfx/zk4/asteroid-small-fire.tga", [] { return asteroid(24, true, 3); });
    catalog.tga("gfx/zk4/asteroid-big-fire.tga", [] { return asteroid(48, true, 4); });
}
