/*
 * Draws the larger scenery: a saucer, a burger restaurant, road signs, a petrol pump, a falling
 * pig, a police car and a billboard. Objects are painted from back to front, so the order of the
 * shapes decides what hides what; signs start with their post and then cover its top with the
 * plate. Moving or blinking objects are SpriteSheet frames driven by the frame number, the rest
 * single pictures. The helpers for posts, lettering, the pig and the octagon draw into a context
 * the caller has set up, and addTo links each finished drawing to its path.
 */
#include "PropArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "Rng.h"
#include "SpriteSheet.h"
#include "VectorText.h"

#include <cmath>
#include <string>

namespace {
constexpr double pi = Paint::pi;
using Face = VectorText::Face;

// The sign colours are shared by several drawings, so changing one alters each sign that uses it.
const Colour signRed = Colour::rgb(0xD32F2F);
const Colour signWhite = Colour::rgb(0xF5F5F5);
const Colour signBlue = Colour::rgb(0x1565C0);
const Colour signYellow = Colour::rgb(0xFBC02D);
const Colour metal = Colour::rgb(0x90A4AE);

// Draws an 8-wide post centred on cx and lit from the left. Call it before the plate and let top
// reach behind the plate, so that the join is hidden: the warning triangle ends at y = 134 and its
// post starts at 110.
void post(cairo_t* cr, double cx, double top, double bottom) {
    cairo_rectangle(cr, cx - 4, top, 8, bottom - top);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 4, 0, cx + 4, 0);
    metal.lighter(0.4).addStop(p, 0);
    metal.darker(0.4).addStop(p, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Adds the text to the current path and fills it without an outline. Call it with an empty path,
// or leftover shapes would be filled in the text colour. The face and size are selected before the
// text path is built from them. The vertical position is the baseline, not the middle of the
// letters.
void label(cairo_t* cr, const std::string& text, Face face, double size, double cx, double baseline,
           const Colour& fill) {
    VectorText::select(cr, face, size);
    VectorText::pathCentred(cr, text, cx, baseline);
    Paint::flat(cr, fill, 0);
}

Artwork flyingSaucer() {
    SpriteSheet sheet;
    sheet.addFrames(8, 64, 32, [](cairo_t* cr, int i, double w, double) {
        const double cx = w / 2;
        // Dome.
        Paint::ellipse(cr, cx, 12, 11, 9);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - 4, 8, 1, cx, 12, 11);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 1, 0.9, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.7, 0.5, 0.85);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, 0.1, 0.35, 0.3, 1);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        // Little green pilot.
        Paint::ellipse(cr, cx, 12, 3.5, 4);
        Paint::shade(cr, Colour::rgb(0x76FF03), cx, 12, 4, 0.5);
        for (double s : {-1.0, 1.0}) {
            Paint::ellipse(cr, cx + 1.4 * s, 11.5, 1, 1.3);
            Paint::flat(cr, Colour::rgb(0x111111), 0);
        }
        // Disc.
        Paint::ellipse(cr, cx, 20, 30, 7.5);
        Paint::shade(cr, Colour::rgb(0xB0BEC5), cx - 6, 17, 28, 1.0);
        Paint::ellipse(cr, cx, 22.5, 18, 3);
        Paint::flat(cr, Colour::rgb(0x546E7A), 0);
        // Running lights: one bright light walks round the rim.
        for (int k = 0; k < 8; ++k) {
            // Spreads eight lamps evenly over 48 units: with cx = 32 the first is at x = 8 and the
            // last at x = 56.
            const double x = cx - 24 + k * 48.0 / 7;
            // Two lamps are lit at a time, four places apart: frame 6 lights lamps 6 and 2. Frame
            // 4 lights the same pair as frame 0, so the pattern repeats after four frames.
            const bool lit = (k == i) || (k == (i + 4) % 8);
            Paint::ellipse(cr, x, 20.5, 1.8, 1.5);
            Paint::flat(cr, lit ? Colour::rgb(0xFFEB3B) : Colour::rgb(0xE65100), 0.4);
            if (lit) Paint::glow(cr, x, 20.5, 5, Colour::rgb(0xFFF59D, 0.8));
        }
    });
    return sheet.render();
}

// A roadside diner with a burger on the roof; frame 0 neon on, frame 1 off.
Artwork burgerJoint() {
    SpriteSheet sheet;
    sheet.addFrames(2, 300, 300, [](cairo_t* cr, int i, double w, double) {
        // Only colours, the glow and the lettering's outline depend on this flag; the shapes are
        // the same in both frames, so nothing shifts when the neon blinks.
        const bool lit = i == 0;
        const double cx = w / 2;
        // Building with a striped awning; the closing scene writes the scores in white across the
        // dark brick band under the awning, so the windows and the door start below it.
        Paint::roundedRect(cr, 30, 176, 240, 116, 6);
        Paint::shadeVertical(cr, Colour::rgb(0x4E342E), 176, 292, 2);
        // The save and its restore confine the awning's clip; without them the rest of the
        // restaurant would be cut to this trapezoid.
        cairo_save(cr);
        cairo_move_to(cr, 24, 176);
        cairo_line_to(cr, 276, 176);
        cairo_line_to(cr, 268, 196);
        cairo_line_to(cr, 32, 196);
        cairo_close_path(cr);
        // Keeping the path after clipping lets the next call fill the same trapezoid white.
        cairo_clip_preserve(cr);
        Paint::flat(cr, Colour::rgb(0xFFFFFF), 0);
        // Thirteen stripes of 19.4 cover 252.2 units, just over the awning's 252. Drawing the even
        // ones gives seven red stripes, with red at both ends, and the clip trims them to the
        // slanted sides.
        for (int k = 0; k < 13; k += 2) cairo_rectangle(cr, 24 + k * 19.4, 176, 19.4, 20);
        Colour::rgb(0xD32F2F).set(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        // The windows end at x = 94, 154 and 256, which leaves room for the door from 164 to 196.
        // Their top at 222 keeps the band below the awning's edge at 196 free.
        for (double x : {44.0, 104.0, 206.0}) {
            Paint::roundedRect(cr, x, 222, 50, 40, 4);
            Paint::shadeVertical(cr, lit ? Colour::rgb(0xFFE082) : Colour::rgb(0x5C6B7A), 222, 262, 1.5);
        }
        Paint::roundedRect(cr, 164, 222, 32, 70, 3);
        Paint::shadeVertical(cr, Colour::rgb(0x8D6E63), 222, 292, 1.5);
        // Sign board on two posts, the burger sitting on top of it.
        for (double x : {cx - 60, cx + 60}) {
            // The posts run from y = 150 to 178, reaching behind the board, which ends at 156, and
            // over the top of the building at 176.
            cairo_rectangle(cr, x - 3, 150, 6, 28);
            Paint::flat(cr, Colour::rgb(0x78909C), 0.8);
        }
        Paint::roundedRect(cr, cx - 92, 122, 184, 34, 8);
        Paint::shadeVertical(cr, Colour::rgb(0x263238), 122, 156, 2);
        // Painted before the letters are added to the path, since glow fills whatever path is
        // current. It spreads beyond the board, and the burger drawn later covers part of it.
        if (lit) Paint::glow(cr, cx, 139, 90, Colour::rgb(0xFF4081, 0.4));
        VectorText::select(cr, Face::SansCondensedBold, 26);
        VectorText::pathCentred(cr, "BURGERS", cx, 149);
        if (lit) {
            // Stroking empties the path, so a copy is kept and put back for the fill below. The
            // fill then covers the inner half of the 3-wide pink line, leaving about 1.5 showing
            // around each letter. With the neon off, the original path goes straight to the fill.
            cairo_path_t* text = cairo_copy_path(cr);
            cairo_set_line_width(cr, 3);
            Colour::rgb(0xFF4081).set(cr);
            cairo_stroke(cr);
            cairo_append_path(cr, text);
            cairo_path_destroy(text);
        }
        Paint::flat(cr, lit ? Colour::rgb(0xFFF9C4) : Colour::rgb(0x6D4C41), 0);
        // The burger: bun top, lettuce, patty, cheese, bun bottom.
        cairo_move_to(cr, cx - 70, 84);
        cairo_curve_to(cr, cx - 70, 24, cx + 70, 24, cx + 70, 84);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xE6A04A), cx - 20, 55, 60, 2);
        // Created inside the callback with a fixed seed, so each frame starts from the same state
        // and the sesame seeds stay put when the sign blinks.
        Rng seeds(5);
        for (int k = 0; k < 14; ++k) {
            Paint::ellipse(cr, cx - 48 + seeds.range(0, 96), 46 + seeds.range(0, 26), 3, 1.6);
            Paint::flat(cr, Colour::rgb(0xFFF8E1), 0);
        }
        cairo_move_to(cr, cx - 76, 84);
        // Thirteen points about 12.7 apart alternate between y = 88 and y = 94, making a ragged
        // lower edge. The count is odd, so both ends finish at 88.
        for (int k = 0; k <= 12; ++k) cairo_line_to(cr, cx - 76 + k * 152 / 12.0, k % 2 ? 94 : 88);
        cairo_line_to(cr, cx + 76, 84);
        cairo_close_path(cr);
        Paint::flat(cr, Colour::rgb(0x7CB342), 1.2);
        Paint::roundedRect(cr, cx - 72, 90, 144, 14, 6);
        Paint::shadeVertical(cr, Colour::rgb(0x6D3B1F), 90, 104, 1.5);
        cairo_move_to(cr, cx - 74, 103);
        cairo_line_to(cr, cx + 74, 103);
        cairo_line_to(cr, cx + 60, 109);
        cairo_line_to(cr, cx + 50, 104);
        cairo_line_to(cr, cx - 60, 104);
        cairo_close_path(cr);
        Paint::flat(cr, Colour::rgb(0xFFCA28), 1);
        cairo_move_to(cr, cx - 70, 106);
        cairo_line_to(cr, cx + 70, 106);
        // The control points lie 18 below the ends, so the curve bottoms out at 106 + 0.75 * 18 =
        // 119.5, just above the sign board's top at 122.
        cairo_curve_to(cr, cx + 70, 124, cx - 70, 124, cx - 70, 106);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xE6A04A), cx, 110, 60, 2);
    });
    return sheet.render();
}

Artwork attentionSign() {
    return Paint::picture(160, 220, [](cairo_t* cr) {
        post(cr, 80, 110, 220);
        cairo_move_to(cr, 80, 6);
        cairo_line_to(cr, 154, 134);
        cairo_line_to(cr, 6, 134);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Paint::shade(cr, signRed, 60, 80, 90, 3);
        // The white triangle lies inside the red one, and the red left uncovered forms the sign's
        // border.
        cairo_move_to(cr, 80, 32);
        cairo_line_to(cr, 130, 120);
        cairo_line_to(cr, 30, 120);
        cairo_close_path(cr);
        Paint::flat(cr, signWhite, 0);
        label(cr, "!", Face::SansBold, 64, 80, 114, Colour::rgb(0x212121));
    });
}

// Image 0 amber, image 1 red, image 2 green.
Artwork trafficLight() {
    SpriteSheet sheet;
    sheet.addFrames(3, 80, 200, [](cairo_t* cr, int i, double, double) {
        post(cr, 40, 120, 200);
        Paint::roundedRect(cr, 14, 4, 52, 126, 10);
        Paint::shadeVertical(cr, Colour::rgb(0x37474F), 4, 130, 2);
        const Colour lamps[3] = {Colour::rgb(0xF44336), Colour::rgb(0xFFB300), Colour::rgb(0x43A047)};
        // The lamps are stored from top to bottom as red, amber, green, while the frames run
        // amber, red, green. Frame 0 therefore picks lamp 1, frame 1 lamp 0 and frame 2 lamp 2.
        const int litLamp = i == 0 ? 1 : (i == 1 ? 0 : 2);
        for (int k = 0; k < 3; ++k) {
            // Lamp centres fall at y = 26, 66 and 106. With radius 15 they stay inside the
            // housing, which spans 4 to 130.
            const double y = 26 + k * 40;
            const bool lit = k == litLamp;
            Paint::ellipse(cr, 40, y, 15, 15);
            // Unlit lamps keep a dark version of their own hue, so all three stay recognisable in
            // each frame.
            Paint::shade(cr, lit ? lamps[k].lighter(0.2) : lamps[k].darker(0.65), 40, y, 15, 1.5);
            if (lit) {
                Paint::glow(cr, 40, y, 24, lamps[k].lighter(0.5).withAlpha(0.6));
                Paint::gloss(cr, 35, y - 5, 5, 4, 0.8);
            }
        }
    });
    return sheet.render();
}

// Draws the pig facing right around the origin, so the caller must move the origin first. It
// reaches from about x = -23 at the tail to 26 at the snout, and from y = -16 at the ears to 15 at
// the feet. The legs come before the body, which hides their tops.
void pig(cairo_t* cr) {
    const Colour pink = Colour::rgb(0xF8A5C2);
    for (double x : {-10.0, -4.0, 5.0, 11.0}) {
        Paint::roundedRect(cr, x - 2.5, 6, 5, 9, 2);
        Paint::shade(cr, pink.darker(0.1), x, 10, 5, 0.8);
    }
    Paint::ellipse(cr, 0, 0, 18, 12);
    Paint::shade(cr, pink, -4, -3, 18, 1.0);
    // Curly tail.
    cairo_set_line_width(cr, 1.5);
    pink.darker(0.4).set(cr);
    cairo_arc(cr, -20, -3, 3, 0, 1.6 * pi);
    cairo_stroke(cr);
    // Head.
    Paint::ellipse(cr, 15, -4, 9, 8.5);
    Paint::shade(cr, pink, 13, -7, 9, 1.0);
    for (double s : {-1.0, 1.0}) {
        // With s = -1 and 1 the ear tips land at x = 5 and x = 17, both at y = -16.
        cairo_move_to(cr, 12 + s * 4, -11);
        cairo_line_to(cr, 11 + s * 6, -16);
        cairo_line_to(cr, 15 + s * 3, -12);
        cairo_close_path(cr);
        Paint::flat(cr, pink.darker(0.15), 0.7);
    }
    Paint::ellipse(cr, 22, -2, 4, 3.2);
    Paint::shade(cr, pink.darker(0.1), 22, -2, 4, 0.7);
    for (double y : {-3.0, -1.0}) {
        Paint::ellipse(cr, 23, y, 0.7, 0.6);
        Paint::flat(cr, Colour::rgb(0x6D3B4B), 0);
    }
    // Surprised eyes.
    for (double x : {13.0, 17.5}) {
        Paint::ellipse(cr, x, -7, 2, 2.3);
        Paint::flat(cr, Colour::rgb(0xFFFFFF), 0.5);
        Paint::ellipse(cr, x + 0.4, -7, 0.9, 0.9);
        Paint::flat(cr, Colour::rgb(0x111111), 0);
    }
}

Artwork fallingPig() {
    SpriteSheet sheet;
    sheet.addFrames(4, 64, 48, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // The four frames tilt by about -0.2, 0.19, 0.59 and 0.98 radians, so the pig rocks
        // forward and does not make a full turn.
        cairo_rotate(cr, i * pi / 2 * 0.25 - 0.2);
        // Must use the same angle as the rotation above, or the highlights would drift from frame
        // to frame. The object needs its name: an unnamed temporary would end at once and put the
        // old angle back before the pig is drawn.
        const Paint::TurnedLight light(i * pi / 2 * 0.25 - 0.2);
        cairo_scale(cr, 1.05, 1.05);
        pig(cr);
    });
    return sheet.render();
}

Artwork gasPump() {
    return Paint::picture(160, 240, [](cairo_t* cr) {
        Paint::roundedRect(cr, 30, 236, 100, 4, 2);
        Paint::flat(cr, Colour::rgb(0x455A64), 0);
        Paint::roundedRect(cr, 36, 30, 88, 206, 12);
        Paint::shade(cr, Colour::rgb(0xE53935), 60, 90, 130, 2);
        // Lamp on top.
        Paint::roundedRect(cr, 46, 4, 68, 30, 14);
        Paint::shade(cr, signWhite, 70, 14, 34, 2);
        label(cr, "GAS", Face::SansBold, 20, 80, 27, Colour::rgb(0xD32F2F));
        // Dial window.
        Paint::roundedRect(cr, 48, 48, 64, 52, 6);
        Paint::shadeVertical(cr, Colour::rgb(0xFFFDE7), 48, 100, 1.5);
        // Two readouts 22 apart: the boxes start at y = 56 and 78, with text baselines at 67 and
        // 89.
        for (int k = 0; k < 2; ++k) {
            Paint::roundedRect(cr, 54, 56 + k * 22, 52, 14, 2);
            Paint::flat(cr, Colour::rgb(0x263238), 0);
            label(cr, k == 0 ? "0 0 0 0" : "1 . 9 9", Face::MonoBold, 11, 80, 67 + k * 22, Colour::rgb(0x76FF03));
        }
        // Hose and nozzle.
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Colour::rgb(0x212121).set(cr);
        // The hose starts at (124, 130), inside the area of the nozzle drawn next, so the nozzle
        // hides the hose's round end.
        cairo_move_to(cr, 124, 130);
        cairo_curve_to(cr, 156, 140, 156, 200, 140, 210);
        cairo_stroke(cr);
        Paint::roundedRect(cr, 112, 112, 22, 30, 4);
        Paint::shade(cr, metal, 120, 120, 18, 1.2);
        Paint::roundedRect(cr, 48, 120, 64, 90, 6);
        Paint::flat(cr, Colour::rgb(0xB71C1C), 1.2);
        // The four bars start at y = 130, 149, 168 and 187; the last ends at 195, inside the panel
        // that ends at 210.
        for (int k = 0; k < 4; ++k) {
            Paint::roundedRect(cr, 56, 130 + k * 19, 48, 8, 3);
            Paint::flat(cr, Colour::rgb(0xFFCDD2), 0);
        }
        Paint::gloss(cr, 52, 70, 6, 40, 0.35);
    });
}

// Starting at an eighth of pi puts flat edges at the top, bottom and sides. The radius reaches the
// corners, so the flat edges are nearer: r = 64 puts them about 59.1 from the centre. The path
// must be empty on entry, because the first cairo_line_to serves as the starting move.
void octagon(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 8; ++k) {
        const double a = pi / 8 + k * pi / 4;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

Artwork stopSign() {
    return Paint::picture(140, 220, [](cairo_t* cr) {
        post(cr, 70, 120, 220);
        octagon(cr, 70, 68, 64);
        Paint::flat(cr, signWhite, 1);
        // Radii of 64 and 58 leave a white rim about 5.5 wide along the flat edges.
        octagon(cr, 70, 68, 58);
        // An outline of 0 keeps a dark line from appearing between the red face and the white rim.
        Paint::shade(cr, signRed, 60, 55, 60, 0);
        label(cr, "STOP", Face::SansCondensedBold, 36, 70, 81, signWhite);
    });
}

Artwork arrowSign() {
    return Paint::picture(200, 200, [](cairo_t* cr) {
        post(cr, 100, 120, 200);
        Paint::roundedRect(cr, 10, 24, 180, 100, 10);
        Paint::shade(cr, signYellow, 80, 60, 110, 2.5);
        Paint::roundedRect(cr, 18, 32, 164, 84, 6);
        Colour::rgb(0x212121).set(cr);
        cairo_set_line_width(cr, 3);
        // Only the frame line is wanted here; the stroke also empties the path before the chevrons
        // are collected.
        cairo_stroke(cr);
        // Bold chevrons pointing right.
        for (int k = 0; k < 3; ++k) {
            const double x = 50 + k * 40;
            cairo_move_to(cr, x, 44);
            cairo_line_to(cr, x + 24, 74);
            cairo_line_to(cr, x, 104);
            cairo_line_to(cr, x + 14, 104);
            cairo_line_to(cr, x + 38, 74);
            cairo_line_to(cr, x + 14, 44);
            cairo_close_path(cr);
        }
        Paint::flat(cr, Colour::rgb(0x212121), 0);
    });
}

Artwork speedLimitSign() {
    return Paint::picture(160, 220, [](cairo_t* cr) {
        post(cr, 80, 120, 220);
        Paint::ellipse(cr, 80, 76, 72, 72);
        Paint::shade(cr, signRed, 64, 60, 76, 1.5);
        // Covers all but a 16-wide ring of the red disc, as the radii are 72 and 56.
        Paint::ellipse(cr, 80, 76, 56, 56);
        Paint::shade(cr, signWhite, 70, 66, 70, 0);
        label(cr, "88", Face::SansCondensedBold, 58, 80, 97, Colour::rgb(0x212121));
    });
}

Artwork seatBeltSign() {
    return Paint::picture(160, 220, [](cairo_t* cr) {
        post(cr, 80, 120, 220);
        Paint::ellipse(cr, 80, 76, 72, 72);
        Paint::shade(cr, signBlue, 64, 60, 76, 2);
        // A seated figure with the belt across the chest.
        Paint::ellipse(cr, 72, 38, 10, 10);
        Paint::flat(cr, signWhite, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The body is one thick bent line from shoulder to hip, knee and foot; the round caps and
        // joins set above make it look like limbs.
        cairo_set_line_width(cr, 15);
        signWhite.set(cr);
        cairo_move_to(cr, 70, 58);
        cairo_line_to(cr, 66, 92);
        cairo_line_to(cr, 98, 94);
        cairo_line_to(cr, 100, 122);
        cairo_stroke(cr);
        // Drawn after the body so that the thinner red belt lies across it.
        cairo_set_line_width(cr, 6);
        Colour::rgb(0xD32F2F).set(cr);
        cairo_move_to(cr, 88, 54);
        cairo_line_to(cr, 58, 98);
        cairo_stroke(cr);
    });
}

// The police car from above; the roof lights swap between red and blue.
Artwork copCar() {
    SpriteSheet sheet;
    sheet.addFrames(2, 48, 80, [](cairo_t* cr, int i, double w, double) {
        const double cx = w / 2;
        // The wheels are centred on the body's side edges at 17 from the middle and drawn first,
        // so the body covers their inner halves and 3.5 units show on either side.
        for (double y : {18.0, 60.0})
            for (double s : {-1.0, 1.0}) {
                Paint::roundedRect(cr, cx + s * 17 - 3.5, y - 7, 7, 14, 2);
                Paint::flat(cr, Colour::rgb(0x212121), 0);
            }
        Paint::roundedRect(cr, cx - 17, 3, 34, 74, 10);
        Paint::shade(cr, Colour::rgb(0xFAFAFA), cx - 4, 30, 40, 1.2);
        Paint::roundedRect(cr, cx - 17, 24, 34, 30, 3);
        Paint::flat(cr, Colour::rgb(0x263238), 0);
        Paint::roundedRect(cr, cx - 13, 28, 26, 22, 4);
        Paint::shade(cr, Colour::rgb(0x37474F), cx - 4, 34, 16, 0);
        Paint::roundedRect(cr, cx - 14, 16, 28, 8, 3);
        Paint::shadeVertical(cr, Colour::rgb(0x4FC3F7), 16, 24, 0.8);
        // Light bar.
        const Colour left = i == 0 ? Colour::rgb(0xFF1744) : Colour::rgb(0x6D1B2B);
        const Colour right = i == 0 ? Colour::rgb(0x1A2F6D) : Colour::rgb(0x2979FF);
        Paint::roundedRect(cr, cx - 12, 36, 11, 6, 2);
        Paint::flat(cr, left, 0.6);
        Paint::roundedRect(cr, cx + 1, 36, 11, 6, 2);
        Paint::flat(cr, right, 0.6);
        // Painted after both lamps, so the light also spills on to the dark one and the roof.
        Paint::glow(cr, i == 0 ? cx - 6 : cx + 6, 39, 16, (i == 0 ? Colour::rgb(0xFF5252) : Colour::rgb(0x448AFF)).withAlpha(0.7));
        for (double s : {-1.0, 1.0}) {
            Paint::ellipse(cr, cx + s * 10, 5, 3, 1.6);
            Paint::flat(cr, Colour::rgb(0xFFF59D), 0);
        }
    });
    return sheet.render();
}

Artwork billboard() {
    return Paint::picture(300, 200, [](cairo_t* cr) {
        // The posts start at y = 120, behind the board that reaches down to 136.
        for (double x : {70.0, 230.0}) post(cr, x, 120, 200);
        Paint::roundedRect(cr, 6, 6, 288, 130, 6);
        Paint::shadeVertical(cr, Colour::rgb(0x5D4037), 6, 136, 2);
        Paint::roundedRect(cr, 14, 14, 272, 114, 3);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, 128);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.85, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.95, 0.75);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // A roast bird on a plate and the slogan.
        Paint::ellipse(cr, 78, 104, 52, 12);
        Paint::shade(cr, Colour::rgb(0xFFFFFF), 78, 100, 50, 1.2);
        // The bird is painted over the plate and reaches down to y = 108, so it hides the middle
        // of the plate and seems to rest on it.
        Paint::ellipse(cr, 78, 84, 38, 24);
        Paint::shade(cr, Colour::rgb(0xC8742A), 70, 76, 36, 1.5);
        Paint::gloss(cr, 64, 74, 12, 6, 0.6);
        label(cr, "YUM!", Face::SansBold, 44, 210, 78, Colour::rgb(0xD32F2F));
        label(cr, "roast vorrick", Face::SansBold, 18, 210, 104, Colour::rgb(0x4E342E));
        // Lamps along the top.
        for (double x : {60.0, 150.0, 240.0}) {
            Paint::roundedRect(cr, x - 8, 0, 16, 6, 2);
            Paint::flat(cr, Colour::rgb(0x455A64), 0.6);
        }
    });
}
}  // namespace

// Each function is handed over uncalled and returns an Artwork, so sheets and single pictures are
// registered in the same way. The paths are plain strings that must stay in step with whatever
// loads them.
void PropArt::addTo(AssetCatalog& catalog) {
    catalog.tga("gfx/zk4/flyingsaucer.tga", flyingSaucer);
    catalog.tga("gfx/zk4/burgerjoint.tga", burgerJoint);
    catalog.tga("gfx/zk4/cutscene_signattention.tga", attentionSign);
    catalog.tga("gfx/zk4/cutscene_trafficlight.tga", trafficLight);
    catalog.tga("gfx/zk4/pig-falling.tga", fallingPig);
    catalog.tga("gfx/zk4/cutscene_gaspump.tga", gasPump);
    catalog.tga("gfx/zk4/cutscene_signstop.tga", stopSign);
    catalog.tga("gfx/zk4/cutscene_signarrow.tga", arrowSign);
    catalog.tga("gfx/zk4/cutscene_signspeedlimit.tga", speedLimitSign);
    catalog.tga("gfx/zk4/copcar.tga", copCar);
    catalog.tga("gfx/zk4/cutscene_billboard.tga", billboard);
    catalog.tga("gfx/zk4/cutscene_signbelt.tga", seatBeltSign);
}
