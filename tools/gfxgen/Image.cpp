/*
 * Converts between cairo's premultiplied surfaces and straight-alpha pixels, and prepares those
 * pixels for filtering. Drawings come in through fromSurface, may then have their hidden colours
 * changed in place, and can go back out through toSurface. All of it works on one row-major
 * vector, so the index is y * w + x throughout.
 */
#include "Image.h"

#include <algorithm>

Image::Image(int width, int height, std::uint32_t fill)
    : w(width), h(height), pixels(static_cast<size_t>(width) * height, fill) {}

Image Image::fromSurface(cairo_surface_t* surface) {
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.h; ++y) {
        // Rows are stepped by the stride in bytes, because cairo may pad a row beyond width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t out = 0;
            if (a == 255) {
                out = p;
            } else if (a > 0) {
                // Divides by alpha with rounding to nearest: a = 128 and c = 64 give (16320 + 64)
                // / 128 = 128. The cap stops a result above 255 from spilling into the
                // neighbouring channel.
                auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                out = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
            image.set(x, y, out);
        }
    }
    return image;
}

void Image::bleedIntoTransparent(int passes) {
    std::vector<std::uint8_t> known(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) known[i] = (pixels[i] >> 24) != 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads the old arrays and writes copies, so colour spreads exactly one pixel
        // per pass, diagonals included, whatever the scan order.
        std::vector<std::uint32_t> next = pixels;
        std::vector<std::uint8_t> nextKnown = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        r += (pixels[j] >> 16) & 0xFF;
                        g += (pixels[j] >> 8) & 0xFF;
                        b += pixels[j] & 0xFF;
                        ++n;
                    }
                }
                if (n == 0) continue;
                // The averaged colour is stored with alpha 0, so the pixel stays invisible;
                // nextKnown is what lets the following pass spread from it.
                next[i] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
                nextKnown[i] = 1;
            }
        }
        pixels.swap(next);
        known.swap(nextKnown);
    }
}

void Image::whitenColour() {
    for (auto& p : pixels) p = (p & 0xFF000000u) | 0x00FFFFFFu;
}

cairo_surface_t* Image::toSurface() const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = at(x, y), a = p >> 24;
            // Premultiplies with rounding: c = 128 and a = 128 give (16384 + 127) / 255 = 64.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
