#pragma once
// The mouse as an exclusive foreground device: relative motion is summed between reads and
// counted only while the device is acquired (the engine owns the mouse then).
#include <functional>

#include "platform/BaseTypes.h"
#include "platform/input/InputResult.h"
#include "platform/input/MouseState.h"

namespace platform {

class MouseDevice {
public:
    static constexpr int BUTTON_COUNT = 4;
    // Movement of one wheel notch, as the game's wheel readings expect it.
    static constexpr i32 WHEEL_STEP = 120;

    void addMotion(i32 dx, i32 dy, i32 dz);
    void setButton(int button, bool down);
    void setFocus(bool focused);

    InputResult acquire();
    void unacquire();
    bool isAcquired() const { return acquired; }

    // Reads the motion summed since the last read and the buttons; fails while not acquired.
    InputResult getState(MouseState& state);

    // Told when the engine takes or gives up the mouse (the system cursor hides or shows).
    std::function<void(bool acquired)> onAcquireChanged;

private:
    void setAcquired(bool value);

    MouseState pending;
    // A button that went down since the last read reads as down in it, even if it is up again.
    bool pressedSinceRead[BUTTON_COUNT] = {false, false, false, false};
    bool focused = true;
    bool acquired = false;
    bool lost = false;
};

}  // namespace platform
