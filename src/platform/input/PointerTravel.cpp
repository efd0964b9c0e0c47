#include "platform/input/PointerTravel.h"

#include <utility>

namespace platform {

PointerTravel::PointerTravel(ScreenPoint screenPoint_) : screenPoint(std::move(screenPoint_)) {}

void PointerTravel::travel(i32 xrel, i32 yrel, bool relativeMode, i32& dx, i32& dy)
{
    i32 x = 0, y = 0;
    if (relativeMode || !screenPoint || !screenPoint(x, y)) {
        // The point is not followed meanwhile: the next measure on the screen starts afresh.
        known = false;
        dx = xrel;
        dy = yrel;
        return;
    }
    dx = known ? x - lastX : xrel;
    dy = known ? y - lastY : yrel;
    known = true;
    lastX = x;
    lastY = y;
}

}  // namespace platform
