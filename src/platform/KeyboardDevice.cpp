/*
 * Turns key and focus events into a state read by polling. Losing focus while acquired makes
 * getState report InputLost until acquire succeeds or unacquire is called.
 */
#include "platform/KeyboardDevice.h"

#include <cstring>

namespace platform {

void KeyboardDevice::setKey(u8 code, bool down)
{
    if (code == 0) return;
    keys[code] = down ? 0x80 : 0x00;
    if (down) pressedSinceRead[code] = true;
}

void KeyboardDevice::setFocus(bool isFocused)
{
    focused = isFocused;
    if (!focused) {
        keys.fill(0);
        pressedSinceRead.fill(false);
        // Has to be tested before acquired is cleared.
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
    // A key pressed and released between two reads still shows as down once.
    for (int i = 0; i < KEY_COUNT; ++i) keyBytes[i] = pressedSinceRead[size_t(i)] ? 0x80 : keys[size_t(i)];
    pressedSinceRead.fill(false);
    return InputResult::Ok;
}

}  // namespace platform
