/*
 * Paints the backdrops: a seamless star sky, the title and ending pictures, a hill panorama, a
 * ribbon overlay, a sheet of planets and a dot pattern. addTo registers one function per file;
 * each builds its picture back to front with cairo, so the order of the calls decides what covers
 * what. The title and ending both start from the same sky, and the ending shares its hills with
 * the panorama. Random details come from generators with fixed seeds, so adding or removing a draw
 * changes everything drawn after it from that generator.
 */
#include "SceneryArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "Rng.h"
#include "SpriteSheet.h"

#include <cmath>

namespace {
constexpr double pi = Paint::pi;
// The size of the full pictures and also the period at which the sky repeats.
constexpr int screenW = 640, screenH = 480;

// Draws fn at every offset that makes a shape near the edge reappear on the opposite edge.
template <typename F>
void wrapped(double x, double y, double r, F fn) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const double px = x + dx * screenW, py = y + dy * screenH;
            // With x 630 and r 40 the copies at 630 and -10 are kept, and the one at -650 is
            // dropped because it ends at -610.
            if (px + r < 0 || px - r > screenW || py + r < 0 || py - r > screenH) continue;
            fn(px, py);
        }
}

// The star sky: deep blue with salmon and violet nebulae; seamless on both axes.
void sky(cairo_t* cr) {
    // This fills the whole surface, so sky has to come before anything else in a picture.
    cairo_set_source_rgb(cr, 0.025, 0.035, 0.10);
    cairo_paint(cr);
    Rng rng(2024);
    const Colour nebulae[3] = {Colour::rgb(0xFF8A65), Colour::rgb(0x7E57C2), Colour::rgb(0x26418F)};
    for (int k = 0; k < 70; ++k) {
        const double x = rng.range(0, screenW), y = rng.range(0, screenH);
        const double r = rng.range(40, 150);
        // Each cloud is very faint; the colour builds up where many of the 70 overlap.
        const Colour c = nebulae[rng.below(3)].withAlpha(rng.range(0.05, 0.13));
        wrapped(x, y, r, [&](double px, double py) { Paint::glow(cr, px, py, r, c); });
    }
    for (int k = 0; k < 900; ++k) {
        const double x = rng.range(0, screenW), y = rng.range(0, screenH);
        const double b = rng.unit();
        // Squaring b keeps most stars small: b 0.5 gives a radius of 0.625, and only b near 1
        // approaches 1.45.
        const double size = 0.35 + b * b * 1.1;
        const double tint = rng.range(-0.15, 0.15);
        // The 8 covers the largest star: its glow radius 5 + b * 3 stays below 8 because b is
        // below 1, and its spikes reach 5.
        wrapped(x, y, 8, [&](double px, double py) {
            // One tint moves red and blue in opposite directions, from bluish to warm. Blue can
            // reach 1.10, which cairo clamps to 1. Brighter stars are also more opaque, from 0.35
            // up to 1.
            cairo_set_source_rgba(cr, 0.85 + tint, 0.88, 0.95 - tint, 0.35 + b * 0.65);
            cairo_arc(cr, px, py, size, 0, 2 * pi);
            cairo_fill(cr);
            // About one star in 67 passes this test and gets a glow and a cross of light.
            if (b > 0.985) {
                Paint::glow(cr, px, py, 5 + b * 3, Colour::rgb(0xBBDEFB, 0.6));
                cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
                cairo_set_line_width(cr, 0.6);
                cairo_move_to(cr, px - 5, py);
                cairo_line_to(cr, px + 5, py);
                cairo_move_to(cr, px, py - 5);
                cairo_line_to(cr, px, py + 5);
                cairo_stroke(cr);
            }
        });
    }
}

Artwork opaque(const std::function<void(cairo_t*)>& draw) {
    return Paint::picture(screenW, screenH, draw, false);
}

// Draws a shaded disc and, when bandCount is above 0, stripes and a stronger shadow on it. A count
// of 0 skips both and also avoids dividing by zero in the stripe spacing; bands is then ignored.
void ringedBody(cairo_t* cr, double cx, double cy, double r, const Colour& c, const Colour& bands, int bandCount) {
    Paint::ellipse(cr, cx, cy, r, r);
    Paint::shade(cr, c, cx, cy, r, 1);
    if (bandCount > 0) {
        cairo_save(cr);
        Paint::ellipse(cr, cx, cy, r, r);
        // The stripes are plain rectangles as wide as the disc, so the clip is what gives them
        // round ends. It also confines the cairo_paint below, and only the restore lifts it.
        cairo_clip(cr);
        for (int k = 0; k < bandCount; ++k) {
            // The disc is cut into bandCount equal slices with a stripe in the middle of each. For
            // r 44 and 5 bands a slice is 17.6 high and its stripe 6.16, so stripes never touch.
            const double y = cy - r + (k + 0.5) * 2 * r / bandCount;
            cairo_rectangle(cr, cx - r, y - r / bandCount * 0.35, 2 * r, r / bandCount * 0.7);
        }
        bands.withAlpha(0.45).set(cr);
        cairo_fill(cr);
        // Shadow side.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.2, cx, cy, r * 1.2);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.6);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

// 0 Pluto .. 9 Mercury, 10 the Sun; drawn centred on the travel screen's track.
Artwork planets() {
    // The order of the add calls gives the numbering above, so inserting a body in the middle
    // would shift those after it.
    SpriteSheet sheet;
    sheet.add(40, 40, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 17, Colour::rgb(0xCDB8A0), Colour::rgb(0x8D7B68), 0);
        Paint::ellipse(cr, w / 2 + 4, h / 2 + 3, 6, 5);
        Paint::flat(cr, Colour::rgb(0xF1E6D8, 0.6), 0);
    });
    sheet.add(100, 100, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 46, Colour::rgb(0x3F6FE0), Colour::rgb(0x7FA6FF), 7);
    });
    sheet.add(100, 100, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 44, Colour::rgb(0x7FDBDA), Colour::rgb(0xB2F0EE), 5);
    });
    sheet.add(200, 120, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2;
        // Strokes half of the ring: the clip keeps the part above the centre line for the back and
        // the part below it for the front. At its widest the ring reaches 94 + 4.5 = 98.5, just
        // inside the half width of 100.
        auto ring = [&](bool back) {
            cairo_save(cr);
            cairo_rectangle(cr, 0, back ? 0 : cy, w, back ? cy : h - cy);
            cairo_clip(cr);
            cairo_set_line_width(cr, 9);
            Paint::ellipse(cr, cx, cy, 94, 22);
            cairo_set_source_rgba(cr, 0.9, 0.8, 0.55, 0.8);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 3);
            Paint::ellipse(cr, cx, cy, 80, 18);
            cairo_set_source_rgba(cr, 0.75, 0.62, 0.4, 0.8);
            cairo_stroke(cr);
            cairo_restore(cr);
        };
        // The far half goes under the planet and the near half over it, so the ring seems to pass
        // around the body.
        ring(true);
        ringedBody(cr, cx, cy, 44, Colour::rgb(0xE8C77E), Colour::rgb(0xB8935A), 6);
        ring(false);
    });
    sheet.add(180, 180, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 86, Colour::rgb(0xD9A066), Colour::rgb(0x9C5B34), 9);
        Paint::ellipse(cr, w / 2 + 28, h / 2 + 24, 14, 8);
        Paint::flat(cr, Colour::rgb(0xC0392B, 0.8), 0);
    });
    sheet.add(120, 80, [](cairo_t* cr, double w, double h) {
        Rng rng(9);
        for (int k = 0; k < 22; ++k) {
            // Centres keep 10 from the edge, while a corner reaches at most 7 * 1.1 = 7.7, so no
            // rock is cut off by the cell.
            const double x = rng.range(10, w - 10), y = rng.range(10, h - 10), r = rng.range(2, 7);
            cairo_move_to(cr, x + r, y);
            // The first corner was placed at full radius by the move_to, so the loop adds the
            // other six of seven.
            for (int v = 1; v < 7; ++v) {
                const double a = v * 2 * pi / 7, rr = r * rng.range(0.7, 1.1);
                cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
            }
            cairo_close_path(cr);
            Paint::shade(cr, Colour::rgb(0x8D8275), x, y, r, 0.7);
        }
    });
    sheet.add(60, 60, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 27, Colour::rgb(0xD8553A), Colour::rgb(0x9E3B26), 0);
        // The cap needs no clip: it reaches 25 above the centre on a disc of radius 27.
        Paint::ellipse(cr, w / 2 - 6, h / 2 - 22, 8, 3);
        Paint::flat(cr, Colour::rgb(0xFFFFFF, 0.8), 0);
    });
    sheet.add(80, 80, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2, r = 36;
        Paint::glow(cr, cx, cy, r + 6, Colour::rgb(0x90CAF9, 0.6));
        Paint::ellipse(cr, cx, cy, r, r);
        Paint::shade(cr, Colour::rgb(0x1E6FD9), cx, cy, r, 1);
        cairo_save(cr);
        Paint::ellipse(cr, cx, cy, r, r);
        cairo_clip(cr);
        // Each row holds the offset from the disc's centre, then the two half axes.
        const double land[][4] = {{-14, -10, 13, 9}, {10, 6, 11, 14}, {-6, 18, 9, 6}, {16, -18, 8, 6}};
        for (const auto& l : land) {
            Paint::ellipse(cr, cx + l[0], cy + l[1], l[2], l[3]);
            Paint::flat(cr, Colour::rgb(0x4CAF50), 0);
        }
        // The clouds need the clip: the top one stretches to 30.5 left and 25 above the centre,
        // about 39 away on a disc of radius 36.
        for (double y : {-25.0, -2.0, 20.0}) {
            Paint::ellipse(cr, cx - 5 + y * 0.3, cy + y, 18, 3);
            Paint::flat(cr, Colour::rgb(0xFFFFFF, 0.55), 0);
        }
        // Painted last within the clip so that land and clouds darken along with the sea.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - 12, cy - 12, 4, cx, cy, r * 1.2);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.05, 0.65);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    });
    sheet.add(76, 76, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 34, Colour::rgb(0xF3D9A4), Colour::rgb(0xE0B870), 4);
    });
    sheet.add(50, 50, [](cairo_t* cr, double w, double h) {
        ringedBody(cr, w / 2, h / 2, 22, Colour::rgb(0xA8A29A), Colour::rgb(0x6F6A63), 0);
        for (double d : {-7.0, 4.0, 9.0}) {
            Paint::ellipse(cr, w / 2 + d, h / 2 + d * 0.6 - 2, 3, 2.5);
            Paint::flat(cr, Colour::rgb(0x7A756E), 0);
        }
    });
    sheet.add(240, 240, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2;
        Paint::glow(cr, cx, cy, 120, Colour::rgb(0xFFB300, 0.7));
        Paint::ellipse(cr, cx, cy, 82, 82);
        // The gradient ends at 84, just past the disc's 82, so the rim shows nearly the full
        // orange; the bright spot lies up and left of the middle.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - 20, cy - 20, 5, cx, cy, 84);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 1, 0.85, 0.25);
        cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.55, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    return sheet.render();
}

// Ground height of the ending's landscape at world x (the panorama spans x -1280..640).
double hillY(double x, double scale, double base, double phase) {
    return base - scale * (std::sin(x * 0.006 + phase) * 0.6 + std::sin(x * 0.017 + phase * 2) * 0.3 +
                           std::sin(x * 0.041 + phase * 3) * 0.1);
}

// The landscape strip along the bottom 160 rows, drawn for world x0..x0+width; transparent above.
void landscape(cairo_t* cr, double x0, double width) {
    const double top = 0;  // strip-local: row 0 is screen row 320
    auto layer = [&](double scale, double base, double phase, const Colour& c0, const Colour& c1) {
        cairo_move_to(cr, 0, 160);
        // The step of 4 divides both widths in use, 640 and 1280, so the last point falls exactly
        // on the right edge. Another width would leave a slanted end there.
        for (double x = 0; x <= width; x += 4) cairo_line_to(cr, x, top + hillY(x + x0, scale, base, phase));
        cairo_line_to(cr, width, 160);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - scale, 0, 160);
        c0.addStop(p, 0);
        c1.addStop(p, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    // Layers go from far to near, each lower on the screen: this one spans rows 40 to 100, the
    // next 90 to 126 and the front one 130 to 150.
    layer(30, 70, 0.5, Colour::rgb(0x4A3F78), Colour::rgb(0x2A2350));
    // Houses with lit windows on the middle hills.
    Rng rng(31);
    // The walk covers the whole world whatever strip is drawn, so both strips get the same houses
    // in the same places. Steps of at least 40 exceed the widest roof, 24 + 6 = 30, so houses do
    // not overlap.
    for (double wx = -1280; wx < 640; wx += rng.range(40, 90)) {
        const double x = wx - x0;
        const double hw = rng.range(14, 24), hh = rng.range(14, 26);
        // These figures must match the middle layer drawn below, or the houses would float or
        // sink.
        const double ground = hillY(wx, 18, 108, 1.7);
        // The skip comes after the random draws; skipping earlier would shift the sequence and
        // give the two strips different houses. The margin of 40 keeps houses that straddle an
        // edge, so both strips draw their share.
        if (x < -40 || x > width + 40) continue;
        // The wall goes 20 below ground level, and the middle hills painted afterwards hide the
        // excess, so no gap shows on a slope.
        cairo_rectangle(cr, x - hw / 2, ground - hh, hw, hh + 20);
        Colour::rgb(0x1B1F3A).set(cr);
        cairo_fill(cr);
        cairo_move_to(cr, x - hw / 2 - 3, ground - hh);
        cairo_line_to(cr, x, ground - hh - 10);
        cairo_line_to(cr, x + hw / 2 + 3, ground - hh);
        cairo_close_path(cr);
        cairo_fill(cr);
        // A house 26 high gets three rows of windows and one 14 high gets one; widths of 24 and 14
        // give three and two columns.
        for (double wy = ground - hh + 4; wy < ground - 4; wy += 7)
            for (double wxx = x - hw / 2 + 3; wxx < x + hw / 2 - 4; wxx += 6) {
                cairo_rectangle(cr, wxx, wy, 3, 3);
            }
        Colour::rgb(0xFFD54F).set(cr);
        cairo_fill(cr);
    }
    layer(18, 108, 1.7, Colour::rgb(0x2E5D3A), Colour::rgb(0x173020));
    layer(10, 140, 2.9, Colour::rgb(0x1E3D26), Colour::rgb(0x0C1A10));
}

// Draws the fighter facing left with its centre at (x, y). Fuselage, fin and canopy use the same
// coordinates as sideFighter in ShipArt.cpp, so a change of shape concerns both places.
void fighterFlyby(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -23, 1);
    cairo_curve_to(cr, -18, -4, -8, -5, 4, -4);
    cairo_line_to(cr, 22, -2);
    cairo_line_to(cr, 22, 4);
    cairo_line_to(cr, -6, 5);
    cairo_curve_to(cr, -14, 5, -20, 4, -23, 1);
    cairo_close_path(cr);
    Paint::shadeVertical(cr, Colour::rgb(0xC9D3DE), -5, 5, 0.9);
    cairo_move_to(cr, -12, -3);
    cairo_curve_to(cr, -9, -9, -2, -9, 2, -4);
    cairo_close_path(cr);
    Paint::shade(cr, Colour::rgb(0x4FC3F7), -6, -6, 5, 0.7);
    cairo_move_to(cr, 13, -1);
    cairo_line_to(cr, 20, -9);
    cairo_line_to(cr, 23, -9);
    cairo_line_to(cr, 21, 0);
    cairo_close_path(cr);
    Paint::shadeVertical(cr, Colour::rgb(0x1E88E5), -9, 0, 0.7);
    Paint::glow(cr, 26, 1, 9, Colour::rgb(0xFFB74D, 0.9));
    cairo_restore(cr);
}

// Only builds the outline; the caller sets a colour and fills. The path survives the restore
// because cairo does not keep it in the saved state. The wing tips sit at -flap * 6: flap 1 raises
// them by 6 and -0.5 drops them by 3.
void birdSilhouette(cairo_t* cr, double x, double y, double s, double flap) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -10, -flap * 6);
    cairo_curve_to(cr, -6, -2, -2, -1, 0, 1);
    cairo_curve_to(cr, 2, -1, 6, -2, 10, -flap * 6);
    cairo_curve_to(cr, 6, 1, 2, 3, 0, 4);
    cairo_curve_to(cr, -2, 3, -6, 1, -10, -flap * 6);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The blue planet seen from orbit: a huge disc whose top arc crosses the picture.
void homePlanet(cairo_t* cr, double cx, double cy, double r) {
    Paint::glow(cr, cx, cy, r * 1.08, Colour::rgb(0x64B5F6, 0.55));
    Paint::ellipse(cr, cx, cy, r, r);
    cairo_save(cr);
    cairo_clip(cr);
    // The colours span a fixed 200 rows below the top of the disc, not its radius, since just a
    // thin cap of the planet is visible.
    cairo_pattern_t* ocean = cairo_pattern_create_linear(0, cy - r, 0, cy - r + 200);
    cairo_pattern_add_color_stop_rgb(ocean, 0, 0.25, 0.6, 0.95);
    cairo_pattern_add_color_stop_rgb(ocean, 0.35, 0.08, 0.32, 0.7);
    cairo_pattern_add_color_stop_rgb(ocean, 1, 0.02, 0.1, 0.3);
    cairo_set_source(cr, ocean);
    cairo_paint(cr);
    cairo_pattern_destroy(ocean);
    Rng rng(12);
    for (int k = 0; k < 9; ++k) {
        const double x = rng.range(cx - r * 0.6, cx + r * 0.6), y = cy - r + rng.range(20, 150);
        const double rx = rng.range(30, 90), ry = rng.range(8, 22);
        Paint::ellipse(cr, x, y, rx, ry);
        // Land darkens with its distance below the top, from about 0.08 at 20 rows to 0.58 at 150,
        // in keeping with the ocean.
        Colour::rgb(0x558B2F).mix(Colour::rgb(0x8D6E63), rng.unit() * 0.6).darker((y - (cy - r)) / 260).set(cr);
        cairo_fill(cr);
    }
    for (int k = 0; k < 14; ++k) {
        const double x = rng.range(cx - r * 0.7, cx + r * 0.7), y = cy - r + rng.range(10, 160);
        Paint::ellipse(cr, x, y, rng.range(30, 110), rng.range(3, 8));
        cairo_set_source_rgba(cr, 1, 1, 1, rng.range(0.35, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Atmosphere rim.
    Paint::ellipse(cr, cx, cy, r - 1.5, r - 1.5);
    cairo_set_source_rgba(cr, 0.7, 0.9, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The title picture: the blue planet under a sky full of birds, a fighter climbing to meet them.
Artwork titlePicture() {
    return opaque([](cairo_t* cr) {
        sky(cr);
        // The top of the disc is at row 1060 - 700 = 360, and at the picture's sides the edge has
        // dropped to about row 437.
        homePlanet(cr, 320, 1060, 700);
        Rng rng(3);
        for (int k = 0; k < 34; ++k) {
            // The flock curves upwards at the sides: a bird at x 20 or 620 sits 45 rows higher
            // than one drawn alike at 320.
            const double x = rng.range(20, 620), y = rng.range(250, 330) - std::fabs(x - 320) * 0.15;
            birdSilhouette(cr, x, y, rng.range(0.6, 1.3), rng.range(-0.5, 1));
            Colour::rgb(0xE53935).darker(rng.range(0.1, 0.6)).set(cr);
            cairo_fill(cr);
        }
        fighterFlyby(cr, 470, 410, 2.2);
    });
}

// Draws 24 rays, 15 degrees apart, from 0.2 r to r, with a white spark at each tip. The move_to
// before each ray keeps them separate, so one stroke can paint them all.
void firework(cairo_t* cr, double x, double y, double r, const Colour& c) {
    Paint::glow(cr, x, y, r * 0.6, c.withAlpha(0.5));
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * pi / 24;
        cairo_move_to(cr, x + std::cos(a) * r * 0.2, y + std::sin(a) * r * 0.2);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    c.set(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * pi / 24;
        Paint::glow(cr, x + std::cos(a) * r, y + std::sin(a) * r, 3, Colour::rgb(0xFFFFFF));
    }
}

// The ending: home at dusk, fireworks over the hills; its bottom rows continue the panorama.
Artwork endingPicture() {
    return opaque([](cairo_t* cr) {
        sky(cr);
        // Transparent down to row 200, then increasingly salmon. It comes before the fireworks and
        // hills so that only the sky is tinted.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 200, 0, 480);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.55, 0.4, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.55, 0.4, 0.55);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        firework(cr, 170, 170, 60, Colour::rgb(0xFF5252));
        firework(cr, 470, 130, 75, Colour::rgb(0xFFEB3B));
        firework(cr, 340, 250, 45, Colour::rgb(0x69F0AE));
        fighterFlyby(cr, 300, 300, 1.6);
        // Moves the strip's row 0 to screen row 320, so its 160 rows end at 480. Nothing is drawn
        // after the landscape, so the shift needs no undoing.
        cairo_translate(cr, 0, 320);
        landscape(cr, 0, screenW);
    });
}

Artwork endingPanorama() {
    // Covers world x -1280 to 0, so its right edge joins the left edge of the ending picture.
    return Paint::picture(1280, 160, [](cairo_t* cr) { landscape(cr, -1280, 1280); });
}

Artwork endingOverlay() {
    return Paint::picture(400, 80, [](cairo_t* cr) {
        // A golden ribbon with five stars.
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, 200, 0);
            // A scale of -1 mirrors the ribbon's tail about x 200. The tails start at 50 and 350
            // and the band painted next spans 40 to 360, hiding their inner ends.
            cairo_scale(cr, s, 1);
            cairo_move_to(cr, 150, 28);
            cairo_line_to(cr, 196, 28);
            cairo_line_to(cr, 182, 46);
            cairo_line_to(cr, 196, 64);
            cairo_line_to(cr, 150, 64);
            cairo_close_path(cr);
            Paint::shadeVertical(cr, Colour::rgb(0xC62828), 28, 64, 1.5);
            cairo_restore(cr);
        }
        cairo_move_to(cr, 40, 20);
        cairo_curve_to(cr, 130, 8, 270, 8, 360, 20);
        cairo_line_to(cr, 360, 58);
        cairo_curve_to(cr, 270, 46, 130, 46, 40, 58);
        cairo_close_path(cr);
        Paint::shadeVertical(cr, Colour::rgb(0xE53935), 12, 58, 2);
        for (int k = 0; k < 5; ++k) {
            // The stars follow the arch of the ribbon: rows 36, 34, 30, 34 and 36, with the middle
            // one larger.
            const double x = 100 + k * 50, y = 34 - (k == 2 ? 4 : (k % 4 == 0 ? -2 : 0)), r = k == 2 ? 17 : 13;
            for (int v = 0; v < 10; ++v) {
                // Ten corners 36 degrees apart alternate between full radius and 0.45 of it;
                // starting at -pi / 2 puts the first tip at the top.
                const double a = -pi / 2 + v * pi / 5, rr = v % 2 ? r * 0.45 : r;
                cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
            }
            cairo_close_path(cr);
            Paint::shade(cr, Colour::rgb(0xFFC107), x - 3, y - 3, r, 1);
        }
    });
}

Artwork halftone() {
    return Paint::picture(32, 32, [](cairo_t* cr) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The radius grows along the diagonal: x + y runs from 0 to 14, giving 0.6 at the
                // top left and 2.2 at the bottom right.
                const double r = 0.6 + 1.6 * (x + y) / 14.0;
                cairo_arc(cr, x * 4 + 2, y * 4 + 2, r, 0, 2 * pi);
            }
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
    });
}
}  // namespace

void SceneryArt::addTo(AssetCatalog& catalog) {
    // The tile is sky itself, with the same fixed seed as behind the title and ending.
    catalog.jpeg("gfx/zk4/salmonsky-tile.jpg", [] { return opaque(sky); });
    catalog.jpeg("gfx/zk4/logo2.jpg", titlePicture);
    catalog.jpeg("gfx/zk4/ending.jpg", endingPicture);
    catalog.tga("gfx/zk4/endingEarthPan.tga", endingPanorama);
    catalog.tga("gfx/zk4/endingOverlay.tga", endingOverlay);
    catalog.tga("gfx/zk4/planet.tga", planets);
    catalog.tga("gfx/zk4/halftone32.tga", halftone);
}
