/*
 * Turns UTF-8 text into cairo outlines. Calling select puts a face, a size and rendering options
 * on the context; width and pathCentred then use whatever font is set there, so select has to come
 * first. Faces come from a per-thread cache that opens a font file on first use.
 */
#include "VectorText.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <stdexcept>

#ifndef GFXGEN_FONT_DIR
// A build can define another folder; it needs no trailing slash, as fontPath adds one.
#define GFXGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {
// Faces live until the process ends: cairo keeps scaled fonts cached beyond any point where
// releasing FreeType would be safe.
struct ThreadFaces {
    FT_Library library = nullptr;
    std::map<VectorText::Face, cairo_font_face_t*> faces;
};
// Each thread has its own FreeType library, so threads need no lock to open faces.
thread_local ThreadFaces threadFaces;

cairo_font_face_t* faceFor(VectorText::Face face) {
    if (!threadFaces.library && FT_Init_FreeType(&threadFaces.library) != 0) {
        throw std::runtime_error("FreeType could not start");
    }
    auto it = threadFaces.faces.find(face);
    if (it != threadFaces.faces.end()) return it->second;
    FT_Face ft = nullptr;
    const std::string path = VectorText::fontPath(face);
    // A failed open throws before anything is cached, so a later call tries the file again.
    if (FT_New_Face(threadFaces.library, path.c_str(), 0, &ft) != 0) {
        throw std::runtime_error("cannot open font " + path);
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, 0);
    threadFaces.faces[face] = cf;
    return cf;
}
}  // namespace

std::string VectorText::fontPath(Face face) {
    const std::string dir = GFXGEN_FONT_DIR;
    switch (face) {
        case Face::Sans: return dir + "/DejaVuSans.ttf";
        case Face::SansBold: return dir + "/DejaVuSans-Bold.ttf";
        case Face::SansCondensedBold: return dir + "/DejaVuSansCondensed-Bold.ttf";
        case Face::SerifBold: return dir + "/DejaVuSerif-Bold.ttf";
        case Face::MonoBold: return dir + "/DejaVuSansMono-Bold.ttf";
    }
    return dir + "/DejaVuSans.ttf";
}

void VectorText::select(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, faceFor(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, outlines and advances are not snapped to whole pixels, so text keeps its
    // proportions at any size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double VectorText::width(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // The advance counts side bearings and trailing spaces, so it can differ from the width of the
    // visible ink.
    return ext.x_advance;
}

void VectorText::pathCentred(cairo_t* cr, const std::string& utf8, double cx, double baselineY) {
    // An advance of 50 centred on 100 starts at x 75. Nothing is painted until the caller fills or
    // strokes the path.
    cairo_move_to(cr, cx - width(cr, utf8) / 2, baselineY);
    cairo_text_path(cr, utf8.c_str());
}
