#pragma once
// One reading of a game controller: six axes, two sliders, four point-of-view hats (hundredths
// of degrees clockwise from up, POV_CENTRED when released) and 32 button bytes (0x80 = down).
#include "platform/BaseTypes.h"

namespace platform {

struct JoystickState {
    static constexpr u32 POV_CENTRED = 0xFFFFFFFFu;

    i32 x = 0;
    i32 y = 0;
    i32 z = 0;
    i32 rx = 0;
    i32 ry = 0;
    i32 rz = 0;
    i32 sliders[2] = {0, 0};
    u32 pov[4] = {POV_CENTRED, POV_CENTRED, POV_CENTRED, POV_CENTRED};
    u8 buttons[32] = {};
};

}  // namespace platform
