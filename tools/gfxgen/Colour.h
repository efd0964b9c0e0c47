/*
 * Does colour arithmetic on small immutable-style values and passes the results to cairo, whose
 * RGBA calls take the same unmultiplied 0..1 components.
 */
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

// A straight (non-premultiplied) colour with components in 0..1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour rgb(std::uint32_t hex, double alpha = 1.0) {
        // 0xFFA000 gives r = 255/255 = 1, g = 160/255 = 0.627 and b = 0.
        return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
    }
    // Alpha is blended too, and t is not clamped: 0 gives this colour, 1 gives o.
    constexpr Colour mix(const Colour& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }

    void set(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void addStop(cairo_pattern_t* p, double offset) const {
        cairo_pattern_add_color_stop_rgba(p, offset, r, g, b, a);
    }
};
