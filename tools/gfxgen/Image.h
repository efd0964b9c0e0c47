#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Straight-alpha pixels, top row first, each 0xAARRGGBB (stored little-endian: B, G, R, A).
class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0);

    // Copies a cairo ARGB32 surface, undoing cairo's premultiplied alpha.
    static Image fromSurface(cairo_surface_t* surface);

    int width() const { return w; }
    int height() const { return h; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    void set(int x, int y, std::uint32_t argb) { pixels[static_cast<size_t>(y) * w + x] = argb; }
    const std::vector<std::uint32_t>& data() const { return pixels; }

    // Gives fully transparent pixels the colour of their nearest opaque neighbours, so bilinear
    // filtering does not pull dark fringes in from invisible black texels.
    void bleedIntoTransparent(int passes = 4);
    // Sets every pixel's colour to white, keeping alpha (font glyphs take their colour from vertices).
    void whitenColour();
    // A premultiplied cairo surface of this image (caller destroys it); used by the contact sheet.
    cairo_surface_t* toSurface() const;

private:
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
};
