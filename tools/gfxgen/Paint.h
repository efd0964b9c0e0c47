#pragma once

#include "Artwork.h"
#include "Colour.h"

#include <cairo.h>

#include <functional>

// The house style: light from the top left, soft body shading, a darker outline of the body's own
// hue and small glossy highlights. Every piece of art is built from these.
class Paint {
public:
    static constexpr double pi = 3.14159265358979323846;

    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

    // Fills the current path with a rounded-body shade lit from the top left, then outlines it.
    static void shade(cairo_t* cr, const Colour& base, double cx, double cy, double radius, double outline = 1.0);
    // Fills the current path with a top-to-bottom shade (light above), then outlines it. The bands
    // turn with a rotated drawing, so every frame of a rotation strip is equally bright.
    static void shadeVertical(cairo_t* cr, const Colour& base, double y0, double y1, double outline = 1.0);
    // Fills the current path with a flat colour and outlines it.
    static void flat(cairo_t* cr, const Colour& fill, double outline = 1.0);
    // Radial light falling off to nothing: engine flames, sparks, lamps.
    static void glow(cairo_t* cr, double cx, double cy, double radius, const Colour& colour);
    // A soft white gloss spot.
    static void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6);

    // While alive, shade() keeps its light at the screen's top left inside a drawing rotated by
    // angle (clockwise, radians), so rotation strips do not turn their highlights with them.
    class TurnedLight {
    public:
        explicit TurnedLight(double angle);
        ~TurnedLight();
        TurnedLight(const TurnedLight&) = delete;
        TurnedLight& operator=(const TurnedLight&) = delete;

    private:
        double previous;
    };

    // A single-skin picture of the given size.
    static Artwork picture(int w, int h, const std::function<void(cairo_t*)>& draw, bool bleed = true);
};
