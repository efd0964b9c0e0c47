#pragma once

// One skin of a texture: its pixel rectangle in the image (y down) and the optional origin shift.
struct SkinRect {
    int left = 0, top = 0, width = 0, height = 0;
    int originAdjustX = 0, originAdjustY = 0;
};
