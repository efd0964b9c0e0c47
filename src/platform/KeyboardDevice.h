#pragma once
// The keyboard as a foreground device: 256 key bytes by key code (0x80 = down), readable while
// acquired. Losing the window focus drops the acquisition and releases every held key. A key
// that went down and up again since the last read reads as down in that read.
#include <array>

#include "platform/BaseTypes.h"
#include "platform/InputResult.h"

namespace platform {

class KeyboardDevice {
public:
    static constexpr int KEY_COUNT = 256;

    void setKey(u8 code, bool down);
    void setFocus(bool focused);

    InputResult acquire();
    void unacquire();
    bool isAcquired() const { return acquired; }

    // Copies the 256 key bytes; fails while not acquired.
    InputResult getState(u8* keyBytes);

private:
    std::array<u8, KEY_COUNT> keys{};
    std::array<bool, KEY_COUNT> pressedSinceRead{};
    bool focused = true;
    bool acquired = false;
    bool lost = false;
};

}  // namespace platform
