/*
 * Gathers motion and button bytes in one pending state that getState copies out. Motion counts
 * while acquired, buttons are tracked regardless. Changes of acquisition pass through setAcquired,
 * which clears the motion and tells the listener.
 */
#include "platform/input/MouseDevice.h"

namespace platform {

void MouseDevice::addMotion(i32 dx, i32 dy, i32 dz)
{
    if (!acquired) return;
    pending.x += dx;
    pending.y += dy;
    pending.z += dz;
}

void MouseDevice::setButton(int button, bool down)
{
    if (button < 0 || button >= BUTTON_COUNT) return;
    pending.buttons[button] = down ? 0x80 : 0x00;
    if (down) pressedSinceRead[button] = true;
}

void MouseDevice::setFocus(bool isFocused)
{
    focused = isFocused;
    if (!focused) {
        for (u8& button : pending.buttons) button = 0;
        for (bool& pressed : pressedSinceRead) pressed = false;
    }
    if (!focused && acquired) {
        setAcquired(false);
        lost = true;
    }
}

InputResult MouseDevice::acquire()
{
    if (!focused) return InputResult::NoFocus;
    // A repeated acquire skips setAcquired, so it neither drops motion already summed nor calls
    // the listener again.
    if (!acquired) setAcquired(true);
    lost = false;
    return InputResult::Ok;
}

void MouseDevice::unacquire()
{
    if (acquired) setAcquired(false);
    lost = false;
}

InputResult MouseDevice::getState(MouseState& state)
{
    if (!acquired) return lost ? InputResult::InputLost : InputResult::NotAcquired;
    state = pending;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // A button pressed and released between two reads is 0 in pending, so the flag raises it
        // to 0x80 for this one read.
        if (pressedSinceRead[i]) state.buttons[i] = 0x80;
        pressedSinceRead[i] = false;
    }
    pending.x = pending.y = pending.z = 0;
    return InputResult::Ok;
}

void MouseDevice::setAcquired(bool value)
{
    acquired = value;
    // Motion from before a change of owner must not leak into the next reading.
    pending.x = pending.y = pending.z = 0;
    if (onAcquireChanged) onAcquireChanged(value);
}

}  // namespace platform
