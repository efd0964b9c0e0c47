/*
 * Fits the back buffer's shape into the window and converts points between the two. Both
 * conversions work from the rectangle that of computes, and they undo each other up to rounding
 * while no size is zero.
 */
#include "platform/gfx/PictureArea.h"

namespace platform {

PictureArea PictureArea::of(i32 windowWidth, i32 windowHeight, u32 backBufferWidth, u32 backBufferHeight,
                            bool barred)
{
    PictureArea area{0, 0, windowWidth, windowHeight};
    // Without bars, or with an empty size that would divide by zero below, the whole window is
    // used.
    if (!barred || windowWidth <= 0 || windowHeight <= 0 || backBufferWidth == 0 || backBufferHeight == 0) return area;
    const i64 bw = backBufferWidth, bh = backBufferHeight;
    // Compares the aspect ratios by cross-multiplying in 64 bits, avoiding overflow and rounding.
    // A 1920 by 1080 window showing 640 by 480 is too wide: shown is 1440, left 240, right 1680.
    if (i64(windowWidth) * bh > i64(windowHeight) * bw) {
        const i32 shown = i32(i64(windowHeight) * bw / bh);
        area.left = (windowWidth - shown) / 2;
        area.right = area.left + shown;
    } else {
        // The odd row of the bars goes to the top one, as the window's framebuffer counts from the bottom.
        const i32 shown = i32(i64(windowWidth) * bh / bw);
        area.bottom = windowHeight - (windowHeight - shown) / 2;
        area.top = area.bottom - shown;
    }
    return area;
}

void PictureArea::toBackBuffer(float& x, float& y, u32 backBufferWidth, u32 backBufferHeight) const
{
    // An empty area leaves the coordinate as it was.
    if (right > left) x = (x - float(left)) * float(backBufferWidth) / float(right - left);
    if (bottom > top) y = (y - float(top)) * float(backBufferHeight) / float(bottom - top);
}

void PictureArea::toWindow(float& x, float& y, u32 backBufferWidth, u32 backBufferHeight) const
{
    if (backBufferWidth > 0) x = float(left) + x * float(right - left) / float(backBufferWidth);
    if (backBufferHeight > 0) y = float(top) + y * float(bottom - top) / float(backBufferHeight);
}

}  // namespace platform
