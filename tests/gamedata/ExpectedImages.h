#pragma once

#include <vector>

// An image the loader or the game's resource set-up reads, with the skins they index.
struct ExpectedImage {
    const char* name;
    int skins;
    bool exact;  // false: at least this many
};

const std::vector<ExpectedImage>& expectedImages();
