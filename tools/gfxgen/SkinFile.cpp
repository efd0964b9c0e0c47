/*
 * Builds ini text from a list of skins, numbering the sections from 0 in list order, so a skin's
 * index is its position. An empty list gives an empty string.
 */
#include "SkinFile.h"

std::string SkinFile::format(const std::vector<SkinRect>& skins) {
    std::string text;
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinRect& s = skins[i];
        // No spaces around "=": the reader keeps them as part of keys and values.
        text += "[Skin " + std::to_string(i) + "]\n";
        text += "left=" + std::to_string(s.left) + "\n";
        text += "top=" + std::to_string(s.top) + "\n";
        text += "width=" + std::to_string(s.width) + "\n";
        text += "height=" + std::to_string(s.height) + "\n";
        // A zero shift is left out, so a skin without shifts ends after its height line.
        if (s.originAdjustX != 0) text += "origin_adjust_x=" + std::to_string(s.originAdjustX) + "\n";
        if (s.originAdjustY != 0) text += "origin_adjust_y=" + std::to_string(s.originAdjustY) + "\n";
    }
    return text;
}
