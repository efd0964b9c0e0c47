/*
 * Supplies the shared drawing steps: shape helpers add to the current cairo path, and the shading
 * helpers fill that path, optionally outline it and leave it empty for the next shape. glow and
 * gloss build and fill their own circles instead. picture runs a drawing callback on a new surface
 * and turns the result into an Artwork. The only state kept between calls is the light angle, one
 * per thread.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

void Paint::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state, so an empty ellipse adds no
    // path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    // The path keeps its shape after the restore, while the pen goes back to its unscaled form, so
    // a later outline has even width.
    cairo_restore(cr);
}

void Paint::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

namespace {
// Angle of the drawing now in progress, in radians; shade reads it and TurnedLight sets it.
thread_local double lightTurn = 0;

// Both branches end with an empty path, which the callers need because they fill with the path
// preserved.
void outlineAndClear(cairo_t* cr, const Colour& base, double outline) {
    if (outline > 0) {
        base.darker(0.6).set(cr);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}
}  // namespace

void Paint::shade(cairo_t* cr, const Colour& base, double cx, double cy, double radius, double outline) {
    // The light's offset from the top left, turned back by the drawing's rotation.
    const double c = std::cos(lightTurn), s = std::sin(lightTurn);
    // At angle 0 the offset is (-0.35, -0.4). At a quarter turn it is (-0.4, 0.35), which the
    // drawing's own rotation carries back to (-0.35, -0.4) on screen.
    const double lx = -0.35 * c - 0.4 * s, ly = 0.35 * s - 0.4 * c;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + radius * lx, cy + radius * ly, radius * 0.05,
                                                     cx, cy, radius * 1.1);
    base.lighter(0.55).addStop(p, 0.0);
    base.addStop(p, 0.45);
    base.darker(0.45).addStop(p, 1.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outlineAndClear(cr, base, outline);
}

void Paint::shadeVertical(cairo_t* cr, const Colour& base, double y0, double y1, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    base.lighter(0.45).addStop(p, 0.0);
    base.addStop(p, 0.5);
    base.darker(0.4).addStop(p, 1.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outlineAndClear(cr, base, outline);
}

void Paint::flat(cairo_t* cr, const Colour& fill, double outline) {
    fill.set(cr);
    cairo_fill_preserve(cr);
    outlineAndClear(cr, fill, outline);
}

// Expects an empty path, since the arc would otherwise join on to it. A colour with alpha 0.9 has
// 0.45 left at 40% of the radius and none at the edge.
void Paint::glow(cairo_t* cr, double cx, double cy, double radius, const Colour& colour) {
    if (radius <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    colour.addStop(p, 0.0);
    colour.withAlpha(colour.a * 0.5).addStop(p, 0.4);
    colour.withAlpha(0).addStop(p, 1.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Paint::gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Saving the old angle lets these objects nest: each one puts back what it found when its scope
// ends.
Paint::TurnedLight::TurnedLight(double angle) : previous(lightTurn) { lightTurn = angle; }

Paint::TurnedLight::~TurnedLight() { lightTurn = previous; }

Artwork Paint::picture(int w, int h, const std::function<void(cairo_t*)>& draw, bool bleed) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    // Cairo errors stick to the context, so this one check after drawing catches a failure in any
    // earlier call on it.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
    }
    cairo_destroy(cr);
    Artwork art;
    // fromSurface copies the pixels, so the surface can be destroyed straight afterwards.
    art.image = Image::fromSurface(surface);
    cairo_surface_destroy(surface);
    if (bleed) art.image.bleedIntoTransparent();
    art.skins.push_back({0, 0, w, h, 0, 0});
    return art;
}
