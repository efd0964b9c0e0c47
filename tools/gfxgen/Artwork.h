#pragma once

#include "Image.h"
#include "SkinRect.h"

#include <vector>

// A finished picture and its skins. One skin covering the whole image needs no skin file.
struct Artwork {
    Image image;
    std::vector<SkinRect> skins;
    bool forceSkinFile = false;

    bool needsSkinFile() const { return forceSkinFile || skins.size() > 1; }
};
