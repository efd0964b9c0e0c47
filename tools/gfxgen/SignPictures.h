#pragma once

#include <optional>
#include <string>
#include <vector>

// Punctuation and signs of the small font set by hand, texel by texel: at its eleven pixels the
// face draws the comma as a tick that reads as a full stop, the stop as one texel, the parentheses
// as brackets, the copyright sign filled in and the acute and grave as two-row smears. Each
// picture holds the glyph's whole rectangle, side bearings included, rows from the top line (an
// accent's rectangle is the mark alone); '#' is full coverage, '.' none.
class SignPictures {
public:
    // The picture of a code, if one is set, for a font whose capitals are capHeight rows tall with
    // the baseline at row `baseline` and glyphs with descenders lineHeight rows tall; throws when the
    // font's rows differ from the ones the pictures were set for.
    static std::optional<std::vector<std::string>> of(int code, int capHeight, int baseline, int lineHeight);
};
