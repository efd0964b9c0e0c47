#pragma once
// Pictures of the running game read back from the device, for comparing two runs pixel by pixel.
#include <vector>

#include "core/Types.h"

namespace platform {
class GfxDevice;
}

namespace DrawnPicture {

// Makes the window another size than the back buffer, so that frames are drawn into the
// framebuffer object, which still holds the last one after it was shown.
void drawIntoTheFramebuffer(platform::GfxDevice& device);
// The back buffer's pixels, row by row from the top.
std::vector<u32> read(platform::GfxDevice& device);

struct Comparison {
    size_t differing = 0;  // pixels that differ between the two
    size_t lit = 0;        // pixels of the first that are not black
};
Comparison compare(const std::vector<u32>& first, const std::vector<u32>& second);

}  // namespace DrawnPicture
