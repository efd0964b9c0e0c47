#pragma once
// One reading of the mouse: movement since the previous reading and four button bytes
// (0x80 = down) in the order left, right, middle, fourth.
#include "platform/BaseTypes.h"

namespace platform {

struct MouseState {
    i32 x = 0;
    i32 y = 0;
    i32 z = 0;
    u8 buttons[4] = {0, 0, 0, 0};
};

}  // namespace platform
