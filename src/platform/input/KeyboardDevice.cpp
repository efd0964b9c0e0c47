/*
 * Turns key events into a byte per key code for getState and a queue of presses for takePresses.
 * setKey feeds both whether or not the device is acquired; acquisition gates getState alone.
 * Losing the focus empties both.
 */
#include "platform/input/KeyboardDevice.h"

#include <cstring>

#include "platform/input/KeyCodes.h"

namespace platform {

void KeyboardDevice::setKey(u8 code, bool down)
{
    if (code == 0) return;
    const bool wasDown = (keys[code] & 0x80) != 0;
    // A press is queued on the change from up to down, so a repeated down event adds nothing; the
    // key's byte is written afterwards because this test needs the old one.
    if (down && !wasDown && presses.size() < MAX_QUEUED_PRESSES) {
        const bool shift = ((keys[KEY_LEFT_SHIFT] | keys[KEY_RIGHT_SHIFT]) & 0x80) != 0;
        presses.push_back({code, shift});
    }
    keys[code] = down ? 0x80 : 0x00;
    if (down) pressedSinceRead[code] = true;
}

std::vector<KeyPress> KeyboardDevice::takePresses()
{
    std::vector<KeyPress> taken;
    taken.swap(presses);
    return taken;
}

void KeyboardDevice::setFocus(bool isFocused)
{
    focused = isFocused;
    if (!focused) {
        keys.fill(0);
        presses.clear();
        pressedSinceRead.fill(false);
        // Lets getState answer InputLost instead of NotAcquired until the next acquire or
        // unacquire.
        if (acquired) lost = true;
        acquired = false;
    }
}

InputResult KeyboardDevice::acquire()
{
    if (!focused) return InputResult::NoFocus;
    acquired = true;
    lost = false;
    return InputResult::Ok;
}

void KeyboardDevice::unacquire()
{
    acquired = false;
    lost = false;
}

InputResult KeyboardDevice::getState(u8* keyBytes)
{
    if (!acquired) return lost ? InputResult::InputLost : InputResult::NotAcquired;
    for (int i = 0; i < KEY_COUNT; ++i) keyBytes[i] = pressedSinceRead[size_t(i)] ? 0x80 : keys[size_t(i)];
    pressedSinceRead.fill(false);
    return InputResult::Ok;
}

}  // namespace platform
