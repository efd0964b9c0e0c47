/*
 * Draws the pictures of the menus, logos, language flags and display test in code, and registers
 * their drawing functions in the catalog under the paths of the files. Most functions hand cairo
 * callbacks to a SpriteSheet, one for each skin, or to Paint::picture for a single image;
 * autoConfigure sets its texels directly instead. The order in which skins are added is their
 * numbering, so it must not change. The drawing functions share nothing but constants, which lets
 * the generator's threads run them at the same time.
 */
#include "GuiArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "SpriteSheet.h"
#include "VectorText.h"

#include <cmath>

namespace {
constexpr double pi = Paint::pi;
using Face = VectorText::Face;

const Colour panelBlue = Colour::rgb(0x1A2A4A);
const Colour rim = Colour::rgb(0x7FB2E5);
const Colour glowCyan = Colour::rgb(0x4DD0E1);

// Skin 0 the frame drawn at the screen centre, skin 1 the bar revealed from the left.
Artwork progressBar() {
    SpriteSheet sheet(256);
    sheet.add(240, 24, [](cairo_t* cr, double w, double h) {
        // An inset of 1 under a 2 wide stroke puts the rim's outer edge exactly on the cell's
        // edge, since cairo centres a stroke on its path.
        Paint::roundedRect(cr, 1, 1, w - 2, h - 2, 11);
        Paint::shadeVertical(cr, Colour::rgb(0x263238), 0, h, 0);
        Paint::roundedRect(cr, 1, 1, w - 2, h - 2, 11);
        rim.set(cr);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The trough is 240 - 10 = 230 by 24 - 10 = 14, which leaves one pixel around the 228 x 12
        // bar of skin 1.
        Paint::roundedRect(cr, 5, 5, w - 10, h - 10, 7);
        Colour::rgb(0x0D1520).set(cr);
        cairo_fill(cr);
    });
    sheet.newRow();
    sheet.add(228, 12, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.15, 0.75, 0.9);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.4, 0.6);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Collects slanted stripes, 4 wide, 12 apart and leaning 6 to the right, in one path that
        // a single fill then tints. The last starts at x = 220, and its top corner at 230 runs
        // past the 228 wide bar.
        for (double x = 4; x < w; x += 12) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + 6, 0);
            cairo_line_to(cr, x + 10, 0);
            cairo_line_to(cr, x + 4, h);
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    });
    return sheet.render();
}

// From released to pressed; the tip is the skin's top-left, moved onto the pointer position.
Artwork mousePointer() {
    auto arrow = [](cairo_t* cr) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 22);
        cairo_line_to(cr, 6, 17);
        cairo_line_to(cr, 10, 26);
        cairo_line_to(cr, 14, 24);
        cairo_line_to(cr, 10, 15.5);
        cairo_line_to(cr, 17, 15.5);
        cairo_close_path(cr);
    };
    SpriteSheet sheet;
    for (int i = 0; i < 3; ++i) {
        sheet.add(32, 32, [i, arrow](cairo_t* cr, double, double) {
            // Gives 0, 0.5 and 1 for the three skins, so the arrow is scaled by 1, 0.94 and 0.88
            // while its colour moves from white to amber.
            const double press = i / 2.0;
            // Keeps a pixel free for the outline, which reaches 0.75 beyond the path. Moving
            // before scaling leaves the tip at (1, 1) in all three skins, because the arrow's path
            // starts at the origin and shrinks towards it.
            cairo_translate(cr, 1, 1);
            cairo_scale(cr, 1 - 0.12 * press, 1 - 0.12 * press);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            arrow(cr);
            Paint::shade(cr, Colour::rgb(0xFFFFFF).mix(Colour::rgb(0xFFC107), press), 4, 8, 16, 0);
            arrow(cr);
            Colour::rgb(0x101820).set(cr);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }, 16, 16);
    }
    return sheet.render();
}

// The maker's emblem and name, shown on black.
Artwork makerLogo() {
    return Paint::picture(256, 128, [](cairo_t* cr) {
        const double cx = 128, cy = 48;
        Paint::glow(cr, cx, cy, 48, Colour::rgb(0xFF7043, 0.35));
        // A stylised orbit and planet.
        Paint::ellipse(cr, cx, cy, 26, 26);
        Paint::shade(cr, Colour::rgb(0xFF7043), cx, cy, 26, 1.5);
        // Confines the shift and tilt to the ring; the gloss and the name below use the picture's
        // own coordinates again.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.35);
        Paint::ellipse(cr, 0, 0, 46, 12);
        cairo_set_line_width(cr, 4);
        Colour::rgb(0xFFE0B2).set(cr);
        cairo_stroke(cr);
        cairo_restore(cr);
        Paint::gloss(cr, cx - 9, cy - 10, 8, 6, 0.6);
        VectorText::select(cr, Face::SansBold, 30);
        VectorText::pathCentred(cr, "ORNAVEL", cx, 112);
        Paint::shadeVertical(cr, Colour::rgb(0xECEFF1), 88, 112, 0);
    });
}

// The broadcaster's logo: a screen with waves and the word under it.
Artwork channelLogo() {
    return Paint::picture(256, 128, [](cairo_t* cr) {
        const double cx = 128;
        Paint::roundedRect(cr, cx - 36, 8, 72, 52, 10);
        Paint::shadeVertical(cr, Colour::rgb(0x43A047), 8, 60, 2);
        Paint::roundedRect(cr, cx - 28, 15, 56, 38, 6);
        Paint::flat(cr, Colour::rgb(0x102010), 0);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The waves run at heights 25, 34 and 43 with alphas 1, 0.75 and 0.5, each shifted one
        // radian from the one before. With a swing of 3 and a half width of 22 they stay inside
        // the dark screen, so no clip is needed.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, cx - 22, 34 + (k - 1) * 9);
            for (double x = -22; x <= 22; x += 2) cairo_line_to(cr, cx + x, 34 + (k - 1) * 9 + std::sin(x * 0.3 + k) * 3);
            Colour::rgb(0xB9F6CA).withAlpha(1 - k * 0.25).set(cr);
            cairo_stroke(cr);
        }
        VectorText::select(cr, Face::SansCondensedBold, 28);
        VectorText::pathCentred(cr, "QEL CHANNEL", cx, 100);
        Paint::shadeVertical(cr, Colour::rgb(0xE8F5E9), 78, 100, 0);
    });
}

// Paints from back to front: blue field, white then red diagonals, white then red cross. Bar
// widths are shares of the height, so for h = 52 the white cross is 17.68 wide and the red one on
// it 10.4.
void ukFlag(cairo_t* cr, double w, double h) {
    Colour::rgb(0x012169).set(cr);
    // Fills the whole clip region, not just w by h, so the caller has to clip to the flag first.
    cairo_paint(cr);
    auto diagonals = [&](double width, const Colour& c) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        cairo_set_line_width(cr, width);
        c.set(cr);
        cairo_stroke(cr);
    };
    diagonals(h * 0.2, Colour::rgb(0xFFFFFF));
    diagonals(h * 0.07, Colour::rgb(0xC8102E));
    // Both arms go into one path; with cairo's default winding rule the square where they cross is
    // filled, not cut out.
    cairo_rectangle(cr, w / 2 - h * 0.17, 0, h * 0.34, h);
    cairo_rectangle(cr, 0, h / 2 - h * 0.17, w, h * 0.34);
    Colour::rgb(0xFFFFFF).set(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - h * 0.1, 0, h * 0.2, h);
    cairo_rectangle(cr, 0, h / 2 - h * 0.1, w, h * 0.2);
    Colour::rgb(0xC8102E).set(cr);
    cairo_fill(cr);
}

void tricolourVertical(cairo_t* cr, double w, double h, const Colour& a, const Colour& b, const Colour& c) {
    const Colour cols[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        // The extra half pixel runs under the next band, so no background shows through the
        // antialiased seam. The last band overshoots w by as much and relies on the caller's clip.
        cairo_rectangle(cr, k * w / 3, 0, w / 3 + 0.5, h);
        cols[k].set(cr);
        cairo_fill(cr);
    }
}

void tricolourHorizontal(cairo_t* cr, double w, double h, const Colour& a, const Colour& b, const Colour& c,
                         double middleShare) {
    // The outer bands share equally what the middle leaves. For h = 52 a share of 1/3 gives three
    // bands of 17.33, and a share of 0.5 gives 13, 26 and 13.
    const double edge = h * (1 - middleShare) / 2;
    cairo_rectangle(cr, 0, 0, w, edge + 0.5);
    a.set(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, edge, w, h - 2 * edge);
    b.set(cr);
    cairo_fill(cr);
    // Starts half a pixel early to overlap the middle band, as the top band's extra half pixel
    // lies beneath it.
    cairo_rectangle(cr, 0, h - edge - 0.5, w, edge + 0.5);
    c.set(cr);
    cairo_fill(cr);
}

// 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, each waving slightly with a soft frame.
Artwork languageFlags() {
    SpriteSheet sheet;
    for (int i = 0; i < 5; ++i) {
        sheet.add(96, 60, [i](cairo_t* cr, double w, double h) {
            // Leaves 4 pixels on every side, so a 96 x 60 cell holds an 88 x 52 flag.
            const double fw = w - 8, fh = h - 8;
            cairo_save(cr);
            cairo_translate(cr, 4, 4);
            Paint::roundedRect(cr, 0, 0, fw, fh, 4);
            // Rounds the corners of whatever the flag painters and the shading put down, and cuts
            // off their overshoot.
            cairo_clip(cr);
            switch (i) {
                case 0: ukFlag(cr, fw, fh); break;
                case 1: tricolourVertical(cr, fw, fh, Colour::rgb(0x0055A4), Colour::rgb(0xFFFFFF), Colour::rgb(0xEF4135)); break;
                case 2: tricolourHorizontal(cr, fw, fh, Colour::rgb(0x000000), Colour::rgb(0xDD0000), Colour::rgb(0xFFCE00), 1.0 / 3); break;
                case 3: tricolourVertical(cr, fw, fh, Colour::rgb(0x009246), Colour::rgb(0xFFFFFF), Colour::rgb(0xCE2B37)); break;
                default: tricolourHorizontal(cr, fw, fh, Colour::rgb(0xAA151B), Colour::rgb(0xF1BF00), Colour::rgb(0xAA151B), 0.5); break;
            }
            // Cloth shading: soft vertical folds and a light from the top left.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, fw, 0);
            for (int k = 0; k <= 6; ++k) {
                // For k = 0 to 6 the sine runs 0, 1, 0, -1, 0, 1, 0. The sign picks white or black
                // and the size becomes the alpha, giving light folds at 1/6 and 5/6 of the width
                // and a dark one in the middle, each at 0.12.
                const double shade = std::sin(k * pi / 2) * 0.12;
                cairo_pattern_add_color_stop_rgba(p, k / 6.0, shade > 0 ? 1 : 0, shade > 0 ? 1 : 0, shade > 0 ? 1 : 0, std::fabs(shade));
            }
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
            // Drops the clip before the border is stroked, or the outer half of the line would be
            // cut away. The shift is gone too, hence the 4, 4 in the next path.
            cairo_restore(cr);
            Paint::roundedRect(cr, 4, 4, fw, fh, 4);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    }
    return sheet.render();
}

// Skin 0: one white texel at (3, 3) in opaque black, brightest when texels land on pixels.
// Skin 1: opaque white. Skin 2: unused. Skin 3: blue with almost no alpha, so that at the test's
// alpha 16 it leaves white untouched on a card that blends correctly.
Artwork autoConfigure() {
    Artwork art;
    art.image = Image(40, 10, 0xFF000000u);
    // Stores exact ARGB values, alpha included, with no blending or antialiasing that could alter
    // them.
    auto fill = [&](int x0, int y0, int w, int h, std::uint32_t argb) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) art.image.set(x, y, argb);
    };
    // The skin rectangles are apart from each other, with opaque black texels between them.
    art.skins.push_back({1, 1, 6, 6, 0, 0});
    art.image.set(1 + 3, 1 + 3, 0xFFFFFFFFu);
    art.skins.push_back({10, 1, 8, 8, 0, 0});
    fill(10, 1, 8, 8, 0xFFFFFFFFu);
    // Holds slot 2 so that the blue patch stays skin 3.
    art.skins.push_back({20, 1, 8, 8, 0, 0});
    fill(20, 1, 8, 8, 0xFF808080u);
    art.skins.push_back({30, 1, 8, 8, 0, 0});
    // Alpha 4 drawn at alpha 16 comes to 4 * 16 / 255, about 0.25 of one colour level, which
    // rounds away to nothing.
    fill(30, 1, 8, 8, 0x040000FFu);
    return art;
}

// A four-pointed sparkle.
void sparkle(cairo_t* cr, double x, double y, double r) {
    Paint::glow(cr, x, y, r * 0.6, Colour::rgb(0xFFFFFF, 0.9));
    cairo_move_to(cr, x, y - r);
    // Both control points of an arc sit on the same spot, a tenth of r from the centre on each
    // axis. That pulls the side inwards and leaves four thin points; with r = 13 the spot is 1.3
    // away.
    cairo_curve_to(cr, x + r * 0.1, y - r * 0.1, x + r * 0.1, y - r * 0.1, x + r, y);
    cairo_curve_to(cr, x + r * 0.1, y + r * 0.1, x + r * 0.1, y + r * 0.1, x, y + r);
    cairo_curve_to(cr, x - r * 0.1, y + r * 0.1, x - r * 0.1, y + r * 0.1, x - r, y);
    cairo_curve_to(cr, x - r * 0.1, y - r * 0.1, x - r * 0.1, y - r * 0.1, x, y - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

// The game's title: chrome letters over a pair of swept wings.
Artwork titleLogo() {
    return Paint::picture(512, 160, [](cairo_t* cr) {
        const double cx = 256;
        VectorText::select(cr, Face::SansBold, 112);
        // Measured with the face selected just above, so the wings and the sparkle follow the real
        // width of the letters.
        const double half = VectorText::width(cr, "ZK4") / 2;
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            // The wing's root lies 30 pixels inside the edge of the letters, which are painted
            // later and cover it.
            cairo_translate(cr, cx + s * (half - 30), 92);
            // A factor of -1 mirrors the left wing, so both sides share the same feather code.
            cairo_scale(cr, s, 1);
            // Counts down so that the longest feather is painted last, over the others. From k = 3
            // to 0 the lengths are 84, 106, 128 and 150 and the angles 0.05, -0.15, -0.35 and
            // -0.55; y grows downwards in cairo, so a negative angle lifts the feather.
            for (int k = 3; k >= 0; --k) {
                // Feathers fan out and up from the root at the letters' side.
                const double angle = -0.55 + k * 0.2, len = 150 - k * 22;
                cairo_save(cr);
                cairo_rotate(cr, angle);
                cairo_move_to(cr, 0, -9);
                cairo_curve_to(cr, len * 0.4, -16, len * 0.8, -12, len, -3);
                cairo_curve_to(cr, len * 0.8, 6, len * 0.4, 9, 0, 9);
                cairo_close_path(cr);
                Paint::shadeVertical(cr, Colour::rgb(0xE53935).mix(Colour::rgb(0xFFB300), k / 3.0), -14, 9, 1.5);
                cairo_restore(cr);
            }
            cairo_restore(cr);
        }
        VectorText::pathCentred(cr, "ZK4", cx, 128);
        // The stroke below uses up the current path, so a copy is kept for the fill and the thin
        // outline. It belongs to this function and is freed at the end.
        cairo_path_t* letters = cairo_copy_path(cr);
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Colour::rgb(0x0D1B3A).set(cr);
        // Stroked before the fill: of the 10 pixel line the inner half gets covered, and 5 pixels
        // of dark edge remain around the letters.
        cairo_stroke(cr);
        cairo_append_path(cr, letters);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 46, 0, 128);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.55, 0.75, 0.95);
        // Only 0.05 of the 82 pixel gradient after the light stop, so the colour drops to dark
        // within about 4 pixels and reads as the horizon in chrome.
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.15, 0.25, 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0.75, 0.45, 0.7, 0.95);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.95, 1);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 2);
        Colour::rgb(0xFFFFFF).withAlpha(0.8).set(cr);
        cairo_stroke(cr);
        cairo_path_destroy(letters);
        sparkle(cr, cx + half - 20, 50, 13);
    });
}

// A menu-item frame: skin 0 the frame, skin 1 the highlight faded over it. The outer 25 pixels
// left and right are end caps; the middle band is stretched.
Artwork frames(int w, int h, double radius) {
    SpriteSheet sheet(256);
    sheet.add(w, h, [radius](cairo_t* cr, double fw, double fh) {
        // The curve must end inside the 25 pixel cap, or stretching the middle would distort it.
        // With radius 12 it ends at 13.5, and a 64 wide frame has 14 straight columns left to
        // stretch.
        Paint::roundedRect(cr, 1.5, 1.5, fw - 3, fh - 3, radius);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, fh);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.22, 0.33, 0.55, 0.92);
        cairo_pattern_add_color_stop_rgba(p, 0.5, panelBlue.r, panelBlue.g, panelBlue.b, 0.92);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.07, 0.1, 0.2, 0.92);
        cairo_set_source(cr, p);
        // Keeps the path, so that the rim follows the same outline as the fill.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        rim.set(cr);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Gloss across the top half.
        Paint::roundedRect(cr, 4, 3, fw - 8, fh / 2 - 3, radius * 0.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
        cairo_fill(cr);
    });
    sheet.add(w, h, [radius](cairo_t* cr, double fw, double fh) {
        // Uses the same outline as skin 0, so the two line up when one is drawn over the other.
        // The thicker 2.5 stroke reaches 1.25 outwards and still fits in the inset of 1.5.
        Paint::roundedRect(cr, 1.5, 1.5, fw - 3, fh - 3, radius);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, fh);
        cairo_pattern_add_color_stop_rgba(p, 0, glowCyan.r, glowCyan.g, glowCyan.b, 0.55);
        // The low alpha in the middle lets the frame beneath show through, while the top and
        // bottom glow.
        cairo_pattern_add_color_stop_rgba(p, 0.5, glowCyan.r, glowCyan.g, glowCyan.b, 0.15);
        cairo_pattern_add_color_stop_rgba(p, 1, glowCyan.r, glowCyan.g, glowCyan.b, 0.45);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, 0.85, 1, 1, 1);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    return sheet.render();
}
}  // namespace

// Passes functions, not finished pictures, so the drawing is done when a job runs. The edit box
// and the button share one painter through lambdas that fix size and corner radius. The channel
// logo names the working folder as its place, which makes Generator::write put it in diskDir and
// not below stageDir.
void GuiArt::addTo(AssetCatalog& catalog) {
    catalog.tga("gfx/gui/game/progressbar.tga", progressBar);
    catalog.tga("gfx/gui/game/mousepointer.tga", mousePointer);
    catalog.tga("gfx/gui/game/editbox.tga", [] { return frames(64, 32, 12); });
    catalog.tga("gfx/gui/game/button.tga", [] { return frames(64, 36, 10); });
    catalog.tga("gfx/system/ornavelco.tga", makerLogo);
    catalog.tga("gfx/system/languageflags.tga", languageFlags);
    catalog.tga("gfx/system/autoconfigure.tga", autoConfigure);
    catalog.tga("gfx/logo.tga", titleLogo);
    catalog.tga("channel.tga", channelLogo, AssetCatalog::Place::WorkingFolder);
}
