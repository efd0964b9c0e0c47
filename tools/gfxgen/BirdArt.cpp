/*
 * Draws birds, eggs, feathers and roast pieces with cairo, and registers each picture in the
 * catalog as a job. The inner drawing functions work in small design units, with negative y
 * pointing up. The sheet functions place and scale those designs inside a frame, and turn the
 * frame number into a wing position, an angle or a stage of breakage. Shapes are painted back to
 * front, so the order of the drawing steps decides what covers what. The functions share nothing
 * but constant colours, so one job does not depend on another having run.
 */
#include "BirdArt.h"

#include "AssetCatalog.h"
#include "Paint.h"
#include "SpriteSheet.h"

#include <cmath>
#include <string>

namespace {
constexpr double pi = Paint::pi;

const Colour beakColour = Colour::rgb(0xFFB300);
const Colour white = Colour::rgb(0xFFFFFF);
const Colour ink = Colour::rgb(0x1A1A22);

// The name becomes part of the file name in addTo, so changing it changes the asset's path.
struct BirdColour {
    const char* name;
    Colour body;
};
// The order matters beyond the loop in addTo: entry 0 also colours the attack, intro and feather
// sheets, and entry 5 the bird under the umbrella.
const BirdColour birdColours[8] = {
    {"red", Colour::rgb(0xE53935)},  {"orange", Colour::rgb(0xFB8C00)}, {"yellow", Colour::rgb(0xF4D22E)},
    {"green", Colour::rgb(0x43A047)}, {"cyan", Colour::rgb(0x1EB8CC)},   {"blue", Colour::rgb(0x2F5FE0)},
    {"purple", Colour::rgb(0x8E3BC0)}, {"pink", Colour::rgb(0xF06CAE)},
};

// Chooses the extras painted over the finished bird: nothing, a helmet with chevrons, or a crown.
// Size and body colour are separate arguments of the sheet.
enum class Rank { Plain, Sergeant, Boss };

// One wing seen from the front: a fan of three feathers from the shoulder; side -1 left, +1 right.
void frontWing(cairo_t* cr, double sx, double sy, double side, double angle, const Colour& c) {
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    // Mirroring comes before the rotation, so the turn is mirrored too: one outline and one
    // positive angle raise the tips of both wings. With the two calls swapped, one wing would rise
    // while the other sank.
    cairo_scale(cr, side, 1);
    cairo_rotate(cr, -angle);
    cairo_move_to(cr, 0, -3);
    cairo_curve_to(cr, 5, -6, 11, -6, 15, -3);
    cairo_curve_to(cr, 14, -1, 13, 0, 12, 0);
    cairo_curve_to(cr, 13, 1.5, 12, 3, 10, 3);
    cairo_curve_to(cr, 10.5, 4.5, 9, 5.5, 7, 5);
    cairo_curve_to(cr, 4, 6, 1, 4, 0, 3);
    cairo_close_path(cr);
    Paint::shade(cr, c.darker(0.1), 6, -3, 10, 1.0);
    // Feather lines.
    c.darker(0.5).withAlpha(0.6).set(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, 3, 0.5);
    cairo_line_to(cr, 11.5, -0.5);
    cairo_move_to(cr, 3, 2.5);
    cairo_line_to(cr, 9.5, 2.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A bird seen from the front, designed in a 40x32 box around (0, 0); wing 0..1 from up to down.
void frontBird(cairo_t* cr, double cx, double cy, double scale, const Colour& body, double wing, Rank rank) {
    // Wings and feet come first so that the body hides where they join it. The head then covers
    // the roots of the crest, and the face and headgear go on top.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Wing 0 gives 0.75, about 43 degrees up; wing 0.6 gives 0, level; wing 1 gives -0.5, about 29
    // degrees down.
    const double angle = 0.75 - 1.25 * wing;  // radians above horizontal
    frontWing(cr, -5, 2, -1, angle, body);
    frontWing(cr, 5, 2, 1, angle, body);

    // Feet.
    beakColour.darker(0.1).set(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Multiplying x by s mirrors the leg and its two toes. All six lines collect in one path and
    // are stroked together after the loop.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 3 * s, 10);
        cairo_line_to(cr, 3.5 * s, 13.5);
        cairo_move_to(cr, 3.5 * s, 13.5);
        cairo_line_to(cr, 1.8 * s, 14.5);
        cairo_move_to(cr, 3.5 * s, 13.5);
        cairo_line_to(cr, 5.2 * s, 14.5);
    }
    cairo_stroke(cr);

    // Body and belly.
    Paint::ellipse(cr, 0, 3.5, 8.5, 9);
    Paint::shade(cr, body, 0, 3.5, 9, 1.0);
    Paint::ellipse(cr, 0, 6, 5, 5.5);
    Paint::shade(cr, body.lighter(0.55), 0, 6, 6, 0);

    // Crest.
    for (int i = -1; i <= 1; ++i) {
        // Each feather gets its own saved transform, so shifts and turns do not add up from one to
        // the next. For i = -1 the feather stands 1.8 units to the left and leans left by 0.45
        // radians.
        cairo_save(cr);
        cairo_translate(cr, i * 1.8, -9.5);
        cairo_rotate(cr, i * 0.45);
        Paint::ellipse(cr, 0, -2.5, 1.4, 3);
        Paint::shade(cr, body.darker(0.15), 0, -2.5, 3, 0.8);
        cairo_restore(cr);
    }
    // Head.
    Paint::ellipse(cr, 0, -5, 6.5, 6);
    Paint::shade(cr, body, 0, -5, 6.5, 1.0);

    // Eyes with angry brows.
    for (double s : {-1.0, 1.0}) {
        Paint::ellipse(cr, 2.4 * s, -6, 2.2, 2.6);
        Paint::flat(cr, white, 0.5);
        // The pupil sits at 1.9 while the white is centred at 2.4, so both eyes look inwards. The
        // brow falls from -9.6 at its outer end to -8.0 near the beak, which makes the frown.
        Paint::ellipse(cr, 1.9 * s, -5.6, 1.0, 1.3);
        Paint::flat(cr, ink, 0);
        ink.set(cr);
        cairo_set_line_width(cr, 1.1);
        cairo_move_to(cr, 4.6 * s, -9.6);
        cairo_line_to(cr, 0.6 * s, -8.0);
        cairo_stroke(cr);
    }
    // Beak.
    cairo_move_to(cr, -2.2, -3.6);
    cairo_line_to(cr, 2.2, -3.6);
    cairo_line_to(cr, 0, 0.2);
    cairo_close_path(cr);
    Paint::shade(cr, beakColour, -0.5, -3, 3, 0.6);

    if (rank == Rank::Sergeant) {
        // A green helmet and chevrons on the chest.
        cairo_move_to(cr, -6.8, -7.5);
        // A Bezier curve does not reach its control points: with ends at -7.5 and controls at
        // -14.5 the dome peaks at -12.75. The brim painted next covers its straight lower edge.
        cairo_curve_to(cr, -6.5, -14.5, 6.5, -14.5, 6.8, -7.5);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0x5D7A3A), -1, -11, 6, 0.8);
        Paint::roundedRect(cr, -7.5, -8.4, 15, 1.8, 0.8);
        Paint::flat(cr, Colour::rgb(0x3E5426), 0.4);
        Colour::rgb(0xFFD54F).set(cr);
        cairo_set_line_width(cr, 1.1);
        // Each chevron lies 2 units below the one before, with its tip 1.5 above its ends: the
        // tips are at 2.5, 4.5 and 6.5, all on the belly.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, -3, 4 + k * 2);
            cairo_line_to(cr, 0, 2.5 + k * 2);
            cairo_line_to(cr, 3, 4 + k * 2);
        }
        cairo_stroke(cr);
    } else if (rank == Rank::Boss) {
        // A golden crown.
        cairo_move_to(cr, -5.5, -9);
        cairo_line_to(cr, -6.5, -15.5);
        cairo_line_to(cr, -3, -12.2);
        cairo_line_to(cr, 0, -16.5);
        cairo_line_to(cr, 3, -12.2);
        cairo_line_to(cr, 6.5, -15.5);
        cairo_line_to(cr, 5.5, -9);
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xFFC107), -2, -13, 5, 0.7);
        for (double x : {-3.0, 0.0, 3.0}) {
            Paint::ellipse(cr, x, -10.4, 0.9, 0.9);
            Paint::flat(cr, x == 0 ? Colour::rgb(0xE53935) : Colour::rgb(0x42A5F5), 0);
        }
    }
    cairo_restore(cr);
}

// A bird seen from above, heading up, designed around (0, 0) in a 32x32 box; span 0..1 folds wings.
void topBird(cairo_t* cr, const Colour& body, double span) {
    // Wings.
    for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        // The sign mirrors the wing and the factor folds it towards the body: span 1 keeps the
        // full width and span 0 leaves 35 percent. The wing roots move inwards as well, but the
        // body painted later covers them.
        cairo_scale(cr, s * (0.35 + 0.65 * span), 1);
        cairo_move_to(cr, 3, -3);
        cairo_curve_to(cr, 8, -6, 13, -5, 15, -2);
        cairo_curve_to(cr, 13, -1, 13, 0.5, 12, 1);
        cairo_curve_to(cr, 11, 2.5, 9, 3, 8, 2.5);
        cairo_curve_to(cr, 6, 4, 4, 4, 3, 3);
        cairo_close_path(cr);
        Paint::shade(cr, body.darker(0.1), 8, -3, 8, 0.9);
        cairo_restore(cr);
    }
    // Tail.
    cairo_move_to(cr, -2.5, 6);
    cairo_line_to(cr, -4, 12);
    cairo_line_to(cr, 0, 10.5);
    cairo_line_to(cr, 4, 12);
    cairo_line_to(cr, 2.5, 6);
    cairo_close_path(cr);
    Paint::shade(cr, body.darker(0.2), 0, 8, 5, 0.8);
    // Body and head.
    Paint::ellipse(cr, 0, 1.5, 5, 7.5);
    Paint::shade(cr, body, 0, 1, 7, 0.9);
    Paint::ellipse(cr, 0, -6, 4.2, 4.2);
    Paint::shade(cr, body, 0, -6, 4.2, 0.9);
    // Beak and eyes.
    cairo_move_to(cr, -1.8, -9.2);
    cairo_line_to(cr, 1.8, -9.2);
    cairo_line_to(cr, 0, -13);
    cairo_close_path(cr);
    Paint::shade(cr, beakColour, 0, -10, 2.5, 0.5);
    for (double s : {-1.0, 1.0}) {
        Paint::ellipse(cr, 2.0 * s, -7.4, 1.2, 1.4);
        Paint::flat(cr, white, 0);
        // The pupils lie half a unit further towards the beak than the whites, so the bird looks
        // where it is heading.
        Paint::ellipse(cr, 2.0 * s, -7.9, 0.6, 0.7);
        Paint::flat(cr, ink, 0);
    }
}

// A bird flying right seen from the side, designed around (0, 0) in a 40x32 box; phase 0..1 loops.
void sideBird(cairo_t* cr, const Colour& body, double phase) {
    // The wing starts level at phase 0, is highest at 0.25, level again at 0.5 and lowest at 0.75.
    const double lift = std::sin(phase * 2 * pi);  // +1 wing up, -1 wing down
    // A feathered wing hinged at the shoulder: raised it leans back, lowered it sweeps down
    // behind the body. Angles turn anticlockwise (towards the tail) from straight up.
    const double angle = -0.45 - (1 - lift) * 1.05;
    // Draws one wing with its hinge at (dx, -1.5). It is called twice, before and after the body,
    // so that one wing passes behind it and the other in front.
    auto wing = [&](double dx, const Colour& c, double turn) {
        cairo_save(cr);
        cairo_translate(cr, dx, -1.5);
        cairo_rotate(cr, turn);
        cairo_move_to(cr, -3.5, 0.5);
        cairo_curve_to(cr, -4.5, -6, -3.5, -12, -1, -16.5);
        cairo_line_to(cr, 1.2, -15.8);
        cairo_line_to(cr, 0.8, -13.4);
        cairo_line_to(cr, 3.2, -13.8);
        cairo_line_to(cr, 2.8, -11.2);
        cairo_line_to(cr, 5.2, -11.2);
        cairo_curve_to(cr, 5.2, -6.5, 4.5, -2.5, 3.5, 0.5);
        cairo_close_path(cr);
        Paint::shade(cr, c, -1, -9, 9, 0.9);
        c.darker(0.5).withAlpha(0.6).set(cr);
        cairo_set_line_width(cr, 0.6);
        cairo_move_to(cr, 0, -2);
        cairo_line_to(cr, 0.4, -12.5);
        cairo_move_to(cr, 2.2, -2);
        cairo_line_to(cr, 2.6, -10.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    // The far wing is darker, 2.5 units further forward and turned 0.2 radians less far back, so
    // it stays visible beside the near wing.
    wing(2.5, body.darker(0.3), angle + 0.2);
    // Tail.
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, -17, -4);
    cairo_line_to(cr, -15, 1);
    cairo_line_to(cr, -17, 5);
    cairo_close_path(cr);
    Paint::shade(cr, body.darker(0.15), -13, 0, 5, 0.8);
    // Body.
    Paint::ellipse(cr, -1, 1, 10, 6.5);
    Paint::shade(cr, body, -1, 0, 10, 0.9);
    Paint::ellipse(cr, 0, 3.5, 6.5, 3);
    Paint::shade(cr, body.lighter(0.5), 0, 3.5, 6, 0);
    // Head with crest, eye and beak.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Each further feather stands 1.7 units nearer the tail and leans back 0.35 radians more:
        // -0.5, -0.85, then -1.2.
        cairo_translate(cr, 9 - i * 1.7, -6);
        cairo_rotate(cr, -0.5 - i * 0.35);
        Paint::ellipse(cr, 0, -2.3, 1.2, 2.6);
        Paint::shade(cr, body.darker(0.15), 0, -2, 2.6, 0.7);
        cairo_restore(cr);
    }
    Paint::ellipse(cr, 10, -2, 5, 4.6);
    Paint::shade(cr, body, 10, -2, 5, 0.9);
    cairo_move_to(cr, 14, -3.2);
    cairo_line_to(cr, 19, -1.2);
    cairo_line_to(cr, 14, 0.6);
    cairo_close_path(cr);
    Paint::shade(cr, beakColour, 15, -2, 3, 0.6);
    Paint::ellipse(cr, 11.5, -3.2, 1.7, 1.9);
    Paint::flat(cr, white, 0.4);
    Paint::ellipse(cr, 12.1, -3.0, 0.8, 1.0);
    Paint::flat(cr, ink, 0);
    ink.set(cr);
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, 9.5, -5.8);
    cairo_line_to(cr, 13.5, -4.6);
    cairo_stroke(cr);
    // Near wing over the body.
    wing(0, body, angle);
}

Artwork frontBirdSheet(const Colour& body, int w, int h, double scale, Rank rank) {
    SpriteSheet sheet;
    // The callback captures the parameters by reference. This works because the sheet is rendered
    // before the function returns; keeping the sheet for later would leave the references
    // dangling.
    sheet.addFrames(8, w, h, [&](cairo_t* cr, int i, double fw, double fh) {
        // Dividing by 7 makes the eight frames run from wings fully up to fully down with both
        // ends included. The extra scale moves the bird one design unit down, to (20, 17) in a
        // 40x32 frame at scale 1.
        frontBird(cr, fw / 2, fh / 2 + scale, scale, body, i / 7.0, rank);
    });
    return sheet.render();
}

Artwork introBirdSheet(int w, int h, bool left) {
    SpriteSheet sheet;
    const Colour body = birdColours[0].body;
    sheet.addFrames(8, w, h, [=](cairo_t* cr, int i, double fw, double fh) {
        // The bird sits 8 percent below the middle to leave room for the raised wing, which
        // reaches about 16 units up while the body ends 7.5 units down.
        cairo_translate(cr, fw / 2, fh / 2 + fh * 0.08);
        const double s = fw / 40.0;
        // The design is 40 units wide, so a 160 pixel frame gives a scale of 4. A negative x scale
        // turns the bird to face left.
        cairo_scale(cr, left ? -s : s, s);
        // Dividing by 8, not 7, leaves out phase 1, which looks the same as phase 0, so the loop
        // does not show one pose twice in a row.
        sideBird(cr, body, i / 8.0);
    });
    return sheet.render();
}

Artwork umbrellaSheet() {
    SpriteSheet sheet;
    sheet.addFrames(4, 40, 56, [](cairo_t* cr, int i, double w, double) {
        // The four frames give 0, 0.12, 0 and -0.12 radians, one full swing to each side.
        const double sway = std::sin(i / 4.0 * 2 * pi) * 0.12;
        // The origin becomes the middle of the canopy's rim, which is also the point everything
        // swings around. The canopy reaches 18 units to each side and so fits the 40 pixel frame.
        cairo_translate(cr, w / 2, 16);
        cairo_rotate(cr, sway);
        // Handle.
        Colour::rgb(0x6D4C41).set(cr);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 0, -2);
        cairo_line_to(cr, 0, 18);
        cairo_stroke(cr);
        // Canopy with panels.
        cairo_move_to(cr, -18, 0);
        cairo_curve_to(cr, -17, -17, 17, -17, 18, 0);
        // The dome ends at the right, so the scallops run back from right to left: k = 5 goes from
        // 18 to 12, and k = 0 ends at -18, where the path began.
        for (int k = 5; k >= 0; --k) {
            const double x0 = -18 + k * 6;
            cairo_curve_to(cr, x0 + 4, -2.5, x0 + 2, -2.5, x0, 0);
        }
        cairo_close_path(cr);
        Paint::shade(cr, Colour::rgb(0xF5F5F5), -5, -8, 16, 1.0);
        // The dome is built again, without scallops, to serve as a clip. It trims the tips of the
        // red panels, which meet at -13 while the dome peaks at -12.75.
        cairo_move_to(cr, -18, 0);
        cairo_curve_to(cr, -17, -17, 17, -17, 18, 0);
        cairo_save(cr);
        cairo_clip(cr);
        // Taking every second panel gives bases from -18 to -12, -6 to 0 and 6 to 12, and leaves
        // the white canopy visible between them. One fill paints all three.
        for (int k = 0; k < 6; k += 2) {
            cairo_move_to(cr, 0, -13);
            cairo_line_to(cr, -18 + k * 6, 0);
            cairo_line_to(cr, -12 + k * 6, 0);
            cairo_close_path(cr);
        }
        Colour::rgb(0xE53935).withAlpha(0.85).set(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        Paint::ellipse(cr, 0, -13.5, 1.3, 1.3);
        Paint::flat(cr, Colour::rgb(0x6D4C41), 0);
        // The canvas is already turned by sway, so this leaves the bird at minus half of it: when
        // the umbrella leans 0.12 radians, the bird leans 0.06 the other way.
        cairo_rotate(cr, -sway * 1.5);
        // At scale 0.74 the feet end about 11 pixels below the bird's centre at y = 42, inside the
        // 56 pixel frame. Wing 0.1 keeps the wings raised towards the canopy.
        frontBird(cr, 0, 26, 0.74, birdColours[5].body, 0.1, Rank::Plain);
    });
    return sheet.render();
}

// Adds the outline to the current path and paints nothing; the caller shades it or clips to it.
// The widest part lies a quarter of ry below the centre, which gives the egg its heavy bottom.
void eggShape(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Narrower at the top.
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.75, cy - ry, cx + rx, cy - ry * 0.1, cx + rx, cy + ry * 0.25);
    cairo_curve_to(cr, cx + rx, cy + ry * 0.8, cx + rx * 0.55, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 0.55, cy + ry, cx - rx, cy + ry * 0.8, cx - rx, cy + ry * 0.25);
    cairo_curve_to(cr, cx - rx, cy - ry * 0.1, cx - rx * 0.75, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
}

void spots(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c) {
    const double pts[][3] = {{-0.4, -0.3, 0.16}, {0.35, -0.1, 0.2}, {-0.1, 0.35, 0.18}, {0.45, 0.5, 0.12},
                             {-0.55, 0.4, 0.1}, {0.05, -0.65, 0.12}};
    for (const auto& p : pts) {
        // Positions are fractions of the egg's radii, so one table fits eggs of different sizes.
        // With radii 27 and 37 around (32, 41), the first spot lands at (21.2, 29.9) with a radius
        // of 4.3. Callers clip to the shell first.
        Paint::ellipse(cr, cx + p[0] * rx, cy + p[1] * ry, p[2] * rx, p[2] * rx * 0.85);
        Paint::flat(cr, c, 0);
    }
}

Artwork bigEgg() {
    return Paint::picture(64, 80, [](cairo_t* cr) {
        eggShape(cr, 32, 41, 27, 37);
        Paint::shade(cr, Colour::rgb(0xF3E9D2), 32, 41, 36, 1.5);
        eggShape(cr, 32, 41, 27, 37);
        cairo_save(cr);
        cairo_clip(cr);
        spots(cr, 32, 41, 27, 37, Colour::rgb(0x7CB342).withAlpha(0.75));
        cairo_restore(cr);
        // cairo_restore brings back the clip and the transform but not the path, so the path is
        // cleared explicitly before the gloss.
        cairo_new_path(cr);
        Paint::gloss(cr, 22, 22, 7, 10, 0.7);
    });
}

// The mother egg: stage 0 whole, more cracks each stage, stage 6 burst open.
Artwork motherEgg() {
    SpriteSheet sheet;
    sheet.addFrames(7, 128, 160, [](cairo_t* cr, int stage, double w, double h) {
        // The shell spans 8 to 120 across and 10 to 158 down, just inside the 128x160 frame.
        // Larger radii would cut it off at the edges.
        const double cx = w / 2, cy = h / 2 + 4, rx = 56, ry = 74;
        const Colour shell = Colour::rgb(0xEADFF5);
        Paint::glow(cr, cx, cy, 80, Colour::rgb(0xB388FF, 0.35));
        if (stage == 6) {
            // Two broken halves with a jagged rim and the glow of what left.
            Paint::glow(cr, cx, cy - 10, 60, Colour::rgb(0xFFF59D, 0.8));
            cairo_move_to(cr, cx - rx, cy + 20);
            // Nine points, 14 pixels apart, cross the full width from left to right, alternating
            // between y = 100 and y = 84. The curve that follows closes the bowl underneath.
            for (int k = 0; k <= 8; ++k) cairo_line_to(cr, cx - rx + k * rx / 4, cy + 10 + (k % 2 ? -10 : 6));
            cairo_curve_to(cr, cx + rx, cy + ry * 0.9, cx - rx, cy + ry * 0.9, cx - rx, cy + 20);
            cairo_close_path(cr);
            Paint::shade(cr, shell, cx, cy + 40, 60, 2);
            cairo_move_to(cr, cx - rx * 0.6, cy - 30);
            cairo_curve_to(cr, cx - rx * 0.7, cy - ry * 1.05, cx + rx * 0.7, cy - ry * 1.05, cx + rx * 0.6, cy - 30);
            // The upper piece ends at its right side, so its teeth are laid from right to left:
            // six steps of 0.2 rx lead from +0.6 rx to -0.6 rx.
            for (int k = 0; k <= 6; ++k) cairo_line_to(cr, cx + rx * 0.6 - k * rx * 0.2, cy - 30 + (k % 2 ? 8 : -4));
            cairo_close_path(cr);
            Paint::shade(cr, shell, cx, cy - 50, 40, 2);
            // The burst egg is finished here; the whole shell and its cracks below belong to the
            // earlier stages.
            return;
        }
        eggShape(cr, cx, cy, rx, ry);
        Paint::shade(cr, shell, cx, cy, ry, 2);
        eggShape(cr, cx, cy, rx, ry);
        cairo_save(cr);
        cairo_clip(cr);
        spots(cr, cx, cy, rx, ry, Colour::rgb(0x9C27B0).withAlpha(0.55));
        // Cracks: each stage adds one jagged line.
        const double cracks[6][10] = {
            {-0.2, -0.9, -0.1, -0.6, -0.3, -0.4, -0.15, -0.2, -0.35, 0.0},
            {0.5, -0.6, 0.3, -0.4, 0.45, -0.2, 0.25, 0.0, 0.4, 0.2},
            {-0.9, 0.1, -0.6, 0.15, -0.5, 0.35, -0.25, 0.3, -0.1, 0.5},
            {0.9, 0.3, 0.6, 0.4, 0.55, 0.6, 0.3, 0.55, 0.1, 0.75},
            {-0.35, 0.0, -0.1, 0.15, 0.1, 0.05, 0.25, 0.0, 0.4, 0.2},
            {-0.5, 0.75, -0.3, 0.6, -0.1, 0.8, 0.1, 0.65, 0.2, 0.95},
        };
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        // Cracks add up: stage 0 draws none, and stage 3 draws the first three rows.
        for (int c = 0; c < stage; ++c) {
            // A row holds five x, y pairs as fractions of the radii. The first pair of row 0,
            // (-0.2, -0.9), becomes (52.8, 17.4).
            cairo_move_to(cr, cx + cracks[c][0] * rx, cy + cracks[c][1] * ry);
            for (int k = 1; k < 5; ++k) cairo_line_to(cr, cx + cracks[c][2 * k] * rx, cy + cracks[c][2 * k + 1] * ry);
        }
        Colour::rgb(0xFFF59D).set(cr);
        cairo_set_line_width(cr, 4);
        // Keeping the path lets the same cracks be stroked twice. The dark line of 1.8 over the
        // bright one of 4 leaves a glowing border of 1.1 on each side.
        cairo_stroke_preserve(cr);
        Colour::rgb(0x4A2A5A).set(cr);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_restore(cr);
        Paint::gloss(cr, cx - 20, cy - 38, 12, 18, 0.7);
    });
    return sheet.render();
}

Artwork roastBird() {
    return Paint::picture(28, 20, [](cairo_t* cr) {
        Paint::ellipse(cr, 14, 15, 13, 4);
        Paint::shade(cr, Colour::rgb(0xECEFF1), 14, 14, 12, 0.8);
        Paint::ellipse(cr, 14, 10, 9, 6);
        Paint::shade(cr, Colour::rgb(0xC8742A), 13, 9, 9, 0.9);
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            // The legs are mirrored by moving and turning them, not by a negative scale: their
            // joints lie at x = 7 and x = 21, and each leans outwards by 0.7 radians.
            cairo_translate(cr, 14 + 7 * s, 7);
            cairo_rotate(cr, 0.7 * s);
            Paint::ellipse(cr, 0, -2, 2.2, 3.5);
            Paint::shade(cr, Colour::rgb(0xB5651D), 0, -2, 3, 0.8);
            Paint::ellipse(cr, 0, -5.5, 1.2, 1.2);
            Paint::flat(cr, Colour::rgb(0xFFF8E1), 0.5);
            cairo_restore(cr);
        }
        Paint::gloss(cr, 11, 7.5, 3.5, 2, 0.6);
    });
}

// Draws the bone first so that the meat covers its upper end. Upright, it reaches from -7.5 to
// 7.9, nearly the whole height of the 16 pixel frame it is used in.
void drumstick(cairo_t* cr) {
    cairo_move_to(cr, -1.2, 1);
    cairo_line_to(cr, -1.2, 6);
    cairo_line_to(cr, 1.2, 6);
    cairo_line_to(cr, 1.2, 1);
    cairo_close_path(cr);
    Paint::flat(cr, Colour::rgb(0xFFF8E1), 0.6);
    for (double s : {-1.0, 1.0}) {
        Paint::ellipse(cr, s * 1.3, 6.6, 1.3, 1.3);
        Paint::flat(cr, Colour::rgb(0xFFF8E1), 0.6);
    }
    Paint::ellipse(cr, 0, -2.5, 4.2, 5);
    Paint::shade(cr, Colour::rgb(0xC8742A), 0, -3, 5, 0.8);
    Paint::gloss(cr, -1.3, -4.5, 1.5, 2, 0.6);
}

Artwork vorrickLeg() {
    SpriteSheet sheet;
    sheet.addFrames(16, 16, 16, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // Sixteen steps of 22.5 degrees make a full turn, so frame 4 lies a quarter turn
        // clockwise. Frame 16 would equal frame 0 and is left out.
        cairo_rotate(cr, i * 2 * pi / 16);
        // This has to be a named object: a temporary would be destroyed at the end of this line,
        // before the drumstick is drawn. Its angle must match the rotation above.
        const Paint::TurnedLight light(i * 2 * pi / 16);
        drumstick(cr);
    });
    return sheet.render();
}

Artwork feather() {
    SpriteSheet sheet;
    sheet.addFrames(8, 16, 16, [](cairo_t* cr, int i, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // The tilt swings around -0.6 radians, between -1.3 and 0.1, and returns to its start
        // after eight frames.
        cairo_rotate(cr, -0.6 + std::sin(i / 8.0 * 2 * pi) * 0.7);
        // The width shrinks from 1 at frame 0 to 0.6 at frame 4 and grows again, as if the feather
        // turned about its quill. Scaling after the rotation keeps the squeeze across the feather,
        // whatever its tilt.
        cairo_scale(cr, 0.6 + 0.4 * std::fabs(std::cos(i / 8.0 * pi)), 1);
        cairo_move_to(cr, 0, -7);
        cairo_curve_to(cr, 4, -4, 4, 3, 0, 6);
        cairo_curve_to(cr, -4, 3, -4, -4, 0, -7);
        cairo_close_path(cr);
        Paint::shade(cr, birdColours[0].body.lighter(0.2), -1, -2, 6, 0.7);
        Colour::rgb(0xFFF3E0).set(cr);
        cairo_set_line_width(cr, 0.7);
        cairo_move_to(cr, 0, -6);
        cairo_line_to(cr, 0, 7.5);
        cairo_stroke(cr);
    });
    return sheet.render();
}

Artwork attackBird() {
    // index = wing + 8 x heading; heading 0 is up, clockwise in 11.25 degree steps.
    SpriteSheet sheet(16 * 34 + 2);
    const Colour body = birdColours[0].body;
    sheet.addFrames(256, 32, 32, [body](cairo_t* cr, int index, double w, double h) {
        // Index 83 gives wing 3 and heading 10, which is 112.5 degrees. Code that picks frames
        // from this sheet depends on this numbering.
        const int wing = index % 8, heading = index / 8;
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, heading * 2 * pi / 32);
        const Paint::TurnedLight light(heading * 2 * pi / 32);
        // Wing 0 is fully spread. Wing 7 gives a span of 0.2, which topBird turns into 48 percent
        // of the full width.
        topBird(cr, body, 1.0 - wing / 7.0 * 0.8);
    });
    return sheet.render();
}
}  // namespace

void BirdArt::addTo(AssetCatalog& catalog) {
    catalog.tga("gfx/zk4/vorrick-attack.tga", attackBird);
    for (const auto& c : birdColours) {
        // The lambda below takes its own copy of the colour, so the stored job does not refer back
        // to the loop.
        const Colour body = c.body;
        catalog.tga(std::string("gfx/zk4/vorrick-") + c.name + ".tga",
                    [body] { return frontBirdSheet(body, 40, 32, 1.0, Rank::Plain); });
    }
    catalog.tga("gfx/zk4/vorrick-sarge.tga",
                [] { return frontBirdSheet(Colour::rgb(0x8D6E63), 56, 48, 1.45, Rank::Sergeant); });
    // The scale is tied to the frame size: the bird's centre lies at y = 42.4 and the crown
    // reaches 39.6 pixels above it, leaving under 3 pixels at the top.
    catalog.tga("gfx/zk4/vorrick-boss.tga",
                [] { return frontBirdSheet(Colour::rgb(0xD81B60), 96, 80, 2.4, Rank::Boss); });
    catalog.tga("gfx/zk4/umbrella.tga", umbrellaSheet);
    catalog.tga("gfx/zk4/egg96.tga", bigEgg);
    catalog.tga("gfx/zk4/motherEgg.tga", motherEgg);
    catalog.tga("gfx/zk4/roastvorrick.tga", roastBird);
    catalog.tga("gfx/zk4/vorrickLegB.tga", vorrickLeg);
    catalog.tga("gfx/zk4/feather.tga", feather);
    // The intro sizes share one drawing at scales 1, 2 and 4. Of these, the 40 pixel sheet also
    // gets a copy facing left.
    catalog.tga("gfx/zk4/vorrick-intro40.tga", [] { return introBirdSheet(40, 40, false); });
    catalog.tga("gfx/zk4/vorrick-intro40Left.tga", [] { return introBirdSheet(40, 40, true); });
    catalog.tga("gfx/zk4/vorrick-intro80.tga", [] { return introBirdSheet(80, 80, false); });
    catalog.tga("gfx/zk4/vorrick-intro160.tga", [] { return introBirdSheet(160, 160, false); });
}
