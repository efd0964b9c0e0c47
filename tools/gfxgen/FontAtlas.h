#pragma once

#include "Artwork.h"

#include <string>
#include <vector>

// Renders one bitmap-font texture: a DejaVu face through FreeType, glyphs as white with coverage in
// alpha, laid out so that the game's font code places them right:
// - every glyph rectangle starts at the font's common top line (glyphs hang from the pen's y) and
//   ends at the baseline, or at the bottom of the cell when it has a descender;
// - capitals start `headroom` rows below the top line, leaving room for composed accents;
// - accent marks are hinted to whole pixels and cropped to their ink, so their bottom edge is the
//   bottom of the mark;
// - the cedilla is a full-height glyph whose hook hangs below the baseline;
// - the codes below 0x20 hold small icons; codes without a picture share one blank 1x1 rectangle.
class FontAtlas {
public:
    struct Style {
        std::string fontFile;
        int pixelSize;
        int headroom;       // rows between the top line and the top of the capitals
        int letterSpacing;  // what the game adds after each glyph's width
        int spaceWidth;
        bool icons;         // codes 1..10 get icon pictures
        // Letters hinted to whole pixels and cropped to their plainly visible ink (alpha of a half
        // or more) on both sides: the letter spacing alone parts them, so a gap inside a word stays
        // one column on screen and a narrow space still reads as a gap between words.
        bool cropToVisibleInk = false;
        // Accent marks wholly solid or clear: a mark of half-covered texels fades to a smudge
        // above a capital once the screen filters it.
        bool solidMarks = false;
        // The comma, full stop, parentheses, copyright sign, acute and grave from SignPictures.
        bool handSetSigns = false;
    };

    // Makes the texture for codes first..last (inclusive); skin i is code first + i.
    static Artwork render(const Style& style, int first, int last);
};
