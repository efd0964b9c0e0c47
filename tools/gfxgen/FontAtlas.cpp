#include "FontAtlas.h"

#include "Paint.h"
#include "SignPictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {
constexpr int textureLimit = 256;  // never halved when loaded, so the text cache stays exact
constexpr int gutter = 1;

enum class Kind { Blank, Letter, Accent, Cedilla, Icon, Space };

struct Glyph {
    int w = 1, h = 1;
    std::vector<unsigned char> alpha;  // w x h coverage
    bool shared = false;               // the common blank rectangle
};

Kind kindOf(int code, bool icons) {
    if (code >= 1 && code <= 10) return icons ? Kind::Icon : Kind::Blank;
    if (code < 0x21) return Kind::Blank;
    if (code == 0x60 || code == 0x88 || code == 0x98 || code == 0xA8 || code == 0xB0 || code == 0xB4) return Kind::Accent;
    if (code == 0xB8) return Kind::Cedilla;
    if (code == 0xA0) return Kind::Space;
    if (code >= 0x80 && code <= 0x9F) return Kind::Blank;
    return Kind::Letter;
}

unsigned long unicodeOf(int code) {
    switch (code) {
        case 0x7F: return 0x131;  // dotless i, the base of the accented small i
        case 0x88: return 0x2C6;  // modifier circumflex
        case 0x98: return 0x2DC;  // small tilde
        default: return static_cast<unsigned long>(code);
    }
}

class FaceRenderer {
public:
    // Crisp glyphs run the face's own hinting across as well as down (the older TrueType
    // interpreter), so stems fall on whole pixels, and their coverage is raised so that a stroke
    // of three quarters reads as full: thin strokes stay plain after the screen's filter. Other
    // glyphs are hinted down only.
    FaceRenderer(const std::string& file, int pixelSize, bool crisp) : crisp(crisp) {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
        if (crisp) {
            FT_UInt version = TT_INTERPRETER_VERSION_35;
            FT_Property_Set(library, "truetype", "interpreter-version", &version);
        }
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open font " + file);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    }
    ~FaceRenderer() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FaceRenderer(const FaceRenderer&) = delete;
    FaceRenderer& operator=(const FaceRenderer&) = delete;

    // The rendered glyph slot of a character (valid until the next call).
    FT_GlyphSlot load(unsigned long ch) {
        const FT_Int32 flags = FT_LOAD_RENDER | (crisp ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT);
        if (FT_Load_Char(face, ch, flags) != 0) {
            throw std::runtime_error("glyph missing from font");
        }
        if (crisp) {
            FT_Bitmap& bm = face->glyph->bitmap;
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned c = 0; c < bm.width; ++c) {
                    unsigned char& a = bm.buffer[r * bm.pitch + c];
                    a = static_cast<unsigned char>(std::min(255, a * 4 / 3));
                }
        }
        return face->glyph;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool crisp;
};

struct Metrics {
    int baseline;    // row of the baseline, counted from the top line
    int lineHeight;  // height of a glyph with a descender
    int capHeight;
};

Metrics measure(FaceRenderer& faces, const FontAtlas::Style& style) {
    const int capTop = faces.load('H')->bitmap_top;
    int descent = 0;
    for (int code = 0x21; code <= 0xFF; ++code) {
        const Kind k = kindOf(code, style.icons);
        if (k != Kind::Letter && k != Kind::Cedilla) continue;
        FT_GlyphSlot g = faces.load(unicodeOf(code));
        descent = std::max(descent, static_cast<int>(g->bitmap.rows) - g->bitmap_top);
    }
    return {style.headroom + capTop, style.headroom + capTop + descent, capTop};
}

Glyph fromBitmap(FT_GlyphSlot g, int cellTopY, int height, int width, int xOffset) {
    Glyph out;
    out.w = std::max(1, width);
    out.h = std::max(1, height);
    out.alpha.assign(static_cast<size_t>(out.w) * out.h, 0);
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r) {
        // Ink above the top line (an ascender a pixel taller than the capitals) is folded into the
        // top row, so the f keeps its hook.
        const int y = std::max(0, cellTopY + static_cast<int>(r));
        if (y >= out.h) continue;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int x = xOffset + static_cast<int>(c);
            if (x < 0 || x >= out.w) continue;
            unsigned char& a = out.alpha[static_cast<size_t>(y) * out.w + x];
            a = std::max(a, bm.buffer[r * bm.pitch + c]);
        }
    }
    return out;
}

// Coverage of a half or more is what a player plainly sees once the screen is scaled and filtered.
constexpr unsigned char visible = 128;

// The first and last columns of the bitmap's visible ink, or of any ink where none is visible.
std::pair<int, int> visibleColumns(const FT_Bitmap& bm) {
    for (const unsigned char threshold : {visible, static_cast<unsigned char>(1)}) {
        int first = static_cast<int>(bm.width), last = -1;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
                if (bm.buffer[r * bm.pitch + c] < threshold) continue;
                first = std::min(first, static_cast<int>(c));
                last = std::max(last, static_cast<int>(c));
            }
        if (last >= 0) return {first, last};
    }
    return {0, 0};
}

Glyph renderLetter(FaceRenderer& faces, int code, const Metrics& m, const FontAtlas::Style& style, bool fullHeight) {
    FT_GlyphSlot g = faces.load(unicodeOf(code));
    const int inkBottom = m.baseline - g->bitmap_top + static_cast<int>(g->bitmap.rows);
    const int height = (fullHeight || inkBottom > m.baseline) ? m.lineHeight : m.baseline;
    if (style.cropToVisibleInk) {
        // Faint fringes outside the visible ink would only widen the gap to the next letter.
        const auto [first, last] = visibleColumns(g->bitmap);
        return fromBitmap(g, m.baseline - g->bitmap_top, height, last - first + 1, -first);
    }
    const int advance = static_cast<int>((g->advance.x + 32) >> 6);
    const int xOffset = std::max(0, static_cast<int>(g->bitmap_left));
    const int inkRight = xOffset + static_cast<int>(g->bitmap.width);
    const int width = std::max({1, advance - style.letterSpacing, inkRight});
    return fromBitmap(g, m.baseline - g->bitmap_top, height, width, xOffset);
}

Glyph renderAccent(FaceRenderer& marks, int code, bool solid) {
    // Cropped to the mark: the game places accents by the bottom edge of their rectangle.
    FT_GlyphSlot g = marks.load(unicodeOf(code));
    Glyph out = fromBitmap(g, 0, static_cast<int>(g->bitmap.rows), static_cast<int>(g->bitmap.width), 0);
    if (solid)
        for (unsigned char& a : out.alpha) a = a >= visible ? 255 : 0;
    return out;
}

Glyph fromPicture(const std::vector<std::string>& rows) {
    Glyph out;
    out.w = static_cast<int>(rows.front().size());
    out.h = static_cast<int>(rows.size());
    for (const std::string& row : rows)
        for (const char texel : row) out.alpha.push_back(texel == '#' ? 255 : 0);
    return out;
}

// Icons are drawn with cairo in the capitals' box: from the cap top to the baseline.
Glyph renderIcon(int code, const Metrics& m) {
    const int size = m.capHeight;
    const int w = size + 2, h = m.baseline;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, 1, m.baseline - size);
    const double s = size, lw = std::max(1.0, s / 7.0);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    auto arrow = [&](double angle) {
        cairo_save(cr);
        cairo_translate(cr, s / 2, s / 2);
        cairo_rotate(cr, angle);
        // An arrow pointing right, rotated into place.
        cairo_move_to(cr, -s * 0.42, 0);
        cairo_line_to(cr, s * 0.3, 0);
        cairo_stroke(cr);
        cairo_move_to(cr, s * 0.48, 0);
        cairo_line_to(cr, s * 0.06, -s * 0.36);
        cairo_line_to(cr, s * 0.06, s * 0.36);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    auto triangle = [&](bool right) {
        const double x0 = right ? s * 0.2 : s * 0.8, x1 = right ? s * 0.85 : s * 0.15;
        cairo_move_to(cr, x0, s * 0.1);
        cairo_line_to(cr, x1, s * 0.5);
        cairo_line_to(cr, x0, s * 0.9);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    auto chevrons = [&](bool right) {
        for (int i = 0; i < 2; ++i) {
            const double off = i * s * 0.38;
            const double tip = right ? s * 0.5 + off : s * 0.5 - off;
            const double back = right ? tip - s * 0.34 : tip + s * 0.34;
            cairo_move_to(cr, back, s * 0.15);
            cairo_line_to(cr, tip, s * 0.5);
            cairo_line_to(cr, back, s * 0.85);
            cairo_stroke(cr);
        }
    };
    switch (code) {
        case 0x01:  // check mark
            cairo_set_line_width(cr, lw * 1.4);
            cairo_move_to(cr, s * 0.1, s * 0.55);
            cairo_line_to(cr, s * 0.4, s * 0.85);
            cairo_line_to(cr, s * 0.92, s * 0.12);
            cairo_stroke(cr);
            break;
        case 0x02:  // quit: a cross in a ring
            cairo_arc(cr, s / 2, s / 2, s * 0.45, 0, 2 * Paint::pi);
            cairo_stroke(cr);
            cairo_move_to(cr, s * 0.32, s * 0.32);
            cairo_line_to(cr, s * 0.68, s * 0.68);
            cairo_move_to(cr, s * 0.68, s * 0.32);
            cairo_line_to(cr, s * 0.32, s * 0.68);
            cairo_stroke(cr);
            break;
        case 0x03: arrow(Paint::pi); break;
        case 0x04: arrow(0); break;
        case 0x05: arrow(-Paint::pi / 2); break;
        case 0x06: arrow(Paint::pi / 2); break;
        case 0x07: triangle(false); break;
        case 0x08: triangle(true); break;
        case 0x09: chevrons(false); break;
        case 0x0A: chevrons(true); break;
        default: break;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Glyph out;
    out.w = w;
    out.h = h;
    out.alpha.resize(static_cast<size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.alpha[static_cast<size_t>(y) * w + x] = data[y * stride + x];
    cairo_surface_destroy(surface);
    return out;
}
}  // namespace

Artwork FontAtlas::render(const Style& style, int first, int last) {
    FaceRenderer faces(style.fontFile, style.pixelSize, style.cropToVisibleInk);
    // Accents and the cedilla are hinted to whole pixels, so the small marks stay crisp and dark.
    FaceRenderer marks(style.fontFile, style.pixelSize, true);
    const Metrics m = measure(faces, style);

    std::vector<Glyph> glyphs;
    for (int code = first; code <= last; ++code) {
        if (style.handSetSigns)
            if (const auto picture = SignPictures::of(code, m.capHeight, m.baseline, m.lineHeight)) {
                glyphs.push_back(fromPicture(*picture));
                continue;
            }
        switch (kindOf(code, style.icons)) {
            case Kind::Blank: glyphs.push_back({1, 1, {0}, true}); break;
            case Kind::Space: {
                // Looks like a blank and advances like one.
                const int w = std::max(1, style.spaceWidth - style.letterSpacing);
                glyphs.push_back({w, 1, std::vector<unsigned char>(static_cast<size_t>(w), 0), false});
                break;
            }
            case Kind::Letter: glyphs.push_back(renderLetter(faces, code, m, style, false)); break;
            case Kind::Cedilla: glyphs.push_back(renderLetter(marks, code, m, style, true)); break;
            case Kind::Accent: glyphs.push_back(renderAccent(marks, code, style.solidMarks)); break;
            case Kind::Icon: glyphs.push_back(renderIcon(code, m)); break;
        }
    }

    // Shelf layout: rows of lineHeight; the shared blank goes after the last glyph.
    Artwork art;
    art.forceSkinFile = true;
    int x = gutter, y = gutter, width = 0;
    std::vector<SkinRect> placed(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].shared) continue;
        if (x + glyphs[i].w + gutter > textureLimit) {
            x = gutter;
            y += m.lineHeight + gutter;
        }
        placed[i] = {x, y, glyphs[i].w, glyphs[i].h, 0, 0};
        x += glyphs[i].w + gutter;
        width = std::max(width, x);
    }
    if (x + 1 + gutter > textureLimit) {
        x = gutter;
        y += m.lineHeight + gutter;
    }
    const SkinRect blank{x, y, 1, 1, 0, 0};
    width = std::max(width, x + 1 + gutter);
    const int height = y + m.lineHeight + gutter;
    if (height > textureLimit) throw std::runtime_error("font texture taller than 256 pixels");

    Image image(width, height, 0x00FFFFFFu);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].shared) {
            art.skins.push_back(blank);
            continue;
        }
        art.skins.push_back(placed[i]);
        for (int gy = 0; gy < glyphs[i].h; ++gy)
            for (int gx = 0; gx < glyphs[i].w; ++gx) {
                const std::uint32_t a = glyphs[i].alpha[static_cast<size_t>(gy) * glyphs[i].w + gx];
                image.set(placed[i].left + gx, placed[i].top + gy, (a << 24) | 0x00FFFFFFu);
            }
    }
    art.image = std::move(image);
    return art;
}
