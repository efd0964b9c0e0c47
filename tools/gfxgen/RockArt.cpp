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
    Rng rng(seed);
    double radii[11];
    for (double& v : radii) v = r * rng.range(0.78, 1.0);
    for (int k = 0; k < 11; ++k) {
        const double a = angle + k * 2 * pi / 11;
        cairo_line_to(cr, radii[k] * std::cos(a), radii[k] * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::shade(cr, c, 0, 0, r, std::max(0.8, r / 14));
    // Craters ride round with the rock.
    for (int k = 0; k < 4; ++k) {
        const double a = angle + rng.range(0, 2 * pi), d = r * rng.range(0.1, 0.55), cr0 = r * rng.range(0.12, 0.22);
        const double x = d * std::cos(a), y = d * std::sin(a);
        Paint::ellipse(cr, x, y, cr0, cr0);
        Paint::flat(cr, c.darker(0.35), 0);
        Paint::ellipse(cr, x + cr0 * 0.2, y + cr0 * 0.2, cr0 * 0.7, cr0 * 0.7);
        Paint::flat(cr, c.darker(0.1), 0);
    }
}

void flames(cairo_t* cr, double r, int frame) {
    // Flames stream upwards behind a falling rock and flicker from frame to frame.
    Paint::glow(cr, 0, 0, r * 1.5, Colour::rgb(0xFF6D00, 0.6));
    Rng rng(100 + frame);
    for (int k = 0; k < 5; ++k) {
        const double x = (k - 2) * r * 0.32, len = r * rng.range(0.9, 1.5);
        cairo_move_to(cr, x - r * 0.3, 0);
        cairo_curve_to(cr, x - r * 0.3, -len * 0.5, x, -len * 0.8, x + rng.range(-1, 1), -len);
        cairo_curve_to(cr, x, -len * 0.8, x + r * 0.3, -len * 0.5, x + r * 0.3, 0);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, -len);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.5, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.5, 0.05, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.1, 0, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

Artwork asteroid(int size, bool burning, std::uint64_t seed) {
    SpriteSheet sheet;
    sheet.addFrames(16, size, size, [=](cairo_t* cr, int i, double w, double h) {
        const double angle = i * 2 * pi / 16;
        if (burning) {
            cairo_translate(cr, w / 2, h * 0.6);
            flames(cr, size * 0.3, i);
            rock(cr, size * 0.3, angle, seed, Colour::rgb(0x8D5A3C));
            Paint::glow(cr, 0, size * 0.05, size * 0.3, Colour::rgb(0xFFAB40, 0.35));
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
