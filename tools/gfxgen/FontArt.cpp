#include "FontArt.h"

#include "AssetCatalog.h"
#include "FontAtlas.h"
#include "VectorText.h"

void FontArt::addTo(AssetCatalog& catalog) {
    using Face = VectorText::Face;
    // Headroom and spacing follow the loader's accent offsets and spacing of each font:
    // small places accents on capitals right above the cell, medium 4 and large 8 rows into it;
    // its offsets for small letters add the rows from the cap height down to the x-height (2, 2
    // and 4), so an accent sits one row above an "n" as above an "N".
    // The small font's letters are crisp and cropped to their visible ink, and its space is three
    // pixels: scaled to the screen, a gap inside a word stays one or two pixels and a blank at
    // least twice that.
    const FontAtlas::Style tiny{VectorText::fontPath(Face::Sans), 8, 0, 1, 3, false};
    // Its solid accent marks and hand-set signs stay plain once filtered.
    FontAtlas::Style small{VectorText::fontPath(Face::Sans), 11, 0, 1, 3, true, true};
    small.solidMarks = true;
    small.handSetSigns = true;
    const FontAtlas::Style medium{VectorText::fontPath(Face::SansBold), 14, 4, 0, 5, true};
    const FontAtlas::Style large{VectorText::fontPath(Face::SansBold), 22, 8, 1, 8, true};

    catalog.tga("gfx/font/font-tiny.tga", [tiny] { return FontAtlas::render(tiny, 0x21, 0x7E); });
    catalog.tga("gfx/font/font-small.tga", [small] { return FontAtlas::render(small, 0x00, 0xFF); });
    catalog.tga("gfx/font/font-medium.tga", [medium] { return FontAtlas::render(medium, 0x00, 0xFF); });
    catalog.tga("gfx/font/font-large-1.tga", [large] { return FontAtlas::render(large, 0x00, 0x7F); });
    catalog.tga("gfx/font/font-large-2.tga", [large] { return FontAtlas::render(large, 0x80, 0xFF); });
}
