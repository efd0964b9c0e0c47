#pragma once

#include "SkinRect.h"

#include <string>
#include <vector>

// Writes the "<image>.ini" text the texture loader reads: one "[Skin i]" section per skin.
class SkinFile {
public:
    static std::string format(const std::vector<SkinRect>& skins);
};
