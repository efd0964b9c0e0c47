#include "platform/KeyboardDevice.h"

#include <cstring>

namespace platform {

void KeyboardDevice::setKey(u8 code, bool down)
{
    if (code != 0) keys[code] = down ? 0x80 : 0x00;
}

void KeyboardDevice::setFocus(bool isFocused)
{
    focused = isFocused;
    if (!focused) {
        keys.fill(0);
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

InputResult KeyboardDevice::getState(u8* keyBytes) const
{
    if (!acquired) return lost ? InputResult::InputLost : InputResult::NotAcquired;
    std::memcpy(keyBytes, keys.data(), KEY_COUNT);
    return InputResult::Ok;
}

}  // namespace platform
