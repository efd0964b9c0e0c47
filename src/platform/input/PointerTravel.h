#pragma once
// How far the system pointer went between two motion events. Outside relative mode SDL measures
// motion in the pixels of the window, so a window that moves or changes size under a still
// pointer (a change of display mode) would read as motion: the travel is measured on the screen
// instead. In relative mode the motion is the device's own and stands as it is.
#include <functional>

#include "platform/BaseTypes.h"

namespace platform {

class PointerTravel {
public:
    // The pointer's point on the screen; false when the window system cannot tell.
    using ScreenPoint = std::function<bool(i32& x, i32& y)>;

    explicit PointerTravel(ScreenPoint screenPoint);

    // The travel of the event whose window-pixel motion is (xrel, yrel).
    void travel(i32 xrel, i32 yrel, bool relativeMode, i32& dx, i32& dy);

private:
    ScreenPoint screenPoint;
    // Where the pointer stood at the last event, when that event was measured on the screen.
    bool known = false;
    i32 lastX = 0;
    i32 lastY = 0;
};

}  // namespace platform
