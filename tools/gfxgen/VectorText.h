#pragma once

#include <cairo.h>

#include <string>

// Text drawn as outlines from the DejaVu faces, with fixed rendering options so that output is
// identical on every machine. Faces are loaded once per thread.
class VectorText {
public:
    enum class Face { Sans, SansBold, SansCondensedBold, SerifBold, MonoBold };

    static void select(cairo_t* cr, Face face, double size);
    // Adds the text's outline to the current path, centred on cx, baseline at y.
    static void pathCentred(cairo_t* cr, const std::string& utf8, double cx, double baselineY);
    static double width(cairo_t* cr, const std::string& utf8);
    static std::string fontPath(Face face);
};
