#include "SignPictures.h"

#include <stdexcept>

namespace {
constexpr int setCapHeight = 8, setBaseline = 8, setLineHeight = 11;

// The comma's blank columns keep a gap of two columns to the digits of "1,100" on both sides,
// which the screen's filter cannot close; its tail hangs two rows below the stop's square.
const std::vector<std::string> comma = {
    "....", "....", "....", "....", "....", "....", ".##.", ".##.", "..#.", ".#..", "....",
};
const std::vector<std::string> fullStop = {
    "..", "..", "..", "..", "..", "..", "##", "##",
};
const std::vector<std::string> openingParenthesis = {
    "..#", ".#.", "#..", "#..", "#..", "#..", "#..", ".#.", "..#", "...", "...",
};
const std::vector<std::string> closingParenthesis = {
    "#..", ".#.", "..#", "..#", "..#", "..#", "..#", ".#.", "#..", "...", "...",
};
// The c stays a texel clear of its ring all round, so the sign stays open when filtered.
const std::vector<std::string> copyright = {
    "..####..", ".#....#.", "#..##..#", "#.#....#", "#.#....#", "#..##..#", ".#....#.", "..####..",
};
// The acute and grave marks are three rows tall, heavy where the stroke starts: at two rows the
// filtered screen shows a capital's mark as a faint smear above it.
const std::vector<std::string> acute = {".##", "##.", "#.."};
const std::vector<std::string> grave = {"##.", ".##", "..#"};
}  // namespace

std::optional<std::vector<std::string>> SignPictures::of(int code, int capHeight, int baseline, int lineHeight) {
    const std::vector<std::string>* picture = nullptr;
    switch (code) {
        case ',': picture = &comma; break;
        case '.': picture = &fullStop; break;
        case '(': picture = &openingParenthesis; break;
        case ')': picture = &closingParenthesis; break;
        case 0xA9: picture = &copyright; break;
        case 0xB4: picture = &acute; break;
        case 0x60: picture = &grave; break;
        default: return std::nullopt;
    }
    if (capHeight != setCapHeight || baseline != setBaseline || lineHeight != setLineHeight)
        throw std::runtime_error("hand-set signs belong to a font of other rows");
    return *picture;
}
