/*
 * Call drawIntoTheFramebuffer before the frames to be read, since read expects a device that is
 * not drawing to its window. Failed checks are recorded as test failures without stopping, so a
 * result still comes back.
 */
#include "support/DrawnPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/gfx/GfxDevice.h"

namespace DrawnPicture {

void drawIntoTheFramebuffer(platform::GfxDevice& device)
{
    const platform::PresentParameters& p = device.presentParameters();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), i32(p.backBufferWidth / 2), i32(p.backBufferHeight / 2));
}

std::vector<u32> read(platform::GfxDevice& device)
{
    EXPECT_FALSE(device.drawsToWindow());
    const platform::PresentParameters& p = device.presentParameters();
    std::vector<u32> pixels(size_t(p.backBufferWidth) * p.backBufferHeight);
    EXPECT_TRUE(platform::succeeded(device.copyBackBuffer(pixels.data(), i32(p.backBufferWidth * 4))));
    return pixels;
}

Comparison compare(const std::vector<u32>& first, const std::vector<u32>& second)
{
    Comparison c;
    EXPECT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
        c.differing += first[i] != second[i];
        // The mask drops the top byte, so 0xFF000000 counts as black here, although it differs
        // from 0x00000000 above.
        c.lit += (first[i] & 0xFFFFFF) != 0;
    }
    return c;
}

}  // namespace DrawnPicture
