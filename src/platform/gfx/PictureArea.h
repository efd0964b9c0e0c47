#pragma once
// Where a window shows the back buffer, in the window's pixels with y down: the whole window, or
// in full screen the largest centred area of the back buffer's shape, with bars on the spare sides.
#include "platform/BaseTypes.h"

namespace platform {

struct PictureArea {
    i32 left = 0, top = 0, right = 0, bottom = 0;

    static PictureArea of(i32 windowWidth, i32 windowHeight, u32 backBufferWidth, u32 backBufferHeight, bool barred);
    // A point of the window as a point of the back buffer (outside it on a bar).
    void toBackBuffer(float& x, float& y, u32 backBufferWidth, u32 backBufferHeight) const;
    // A point of the back buffer as a point of the window.
    void toWindow(float& x, float& y, u32 backBufferWidth, u32 backBufferHeight) const;
};

}  // namespace platform
