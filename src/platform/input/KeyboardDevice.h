#pragma once
// The keyboard as a foreground device: 256 key bytes by key code (0x80 = down), readable while
// acquired. Losing the window focus drops the acquisition and releases every held key. A key
// that went down and up again since the last read reads as down in that read.
#include <array>
#include <vector>

#include "platform/BaseTypes.h"
#include "platform/input/InputResult.h"

namespace platform {

// A key that went down, with the Shift state of that moment.
struct KeyPress {
    u8 code = 0;
    bool shift = false;
};

class KeyboardDevice {
public:
    static constexpr int KEY_COUNT = 256;
    // Presses kept between two readings; a reader that never comes keeps only the first ones.
    static constexpr size_t MAX_QUEUED_PRESSES = 64;

    void setKey(u8 code, bool down);
    void setFocus(bool focused);

    InputResult acquire();
    void unacquire();
    bool isAcquired() const { return acquired; }

    // Copies the 256 key bytes; fails while not acquired.
    InputResult getState(u8* keyBytes);
    // The presses since the last call, in the order they came; a key held down is not repeated.
    // Two keys pressed between two frames are both kept, even when one is already up again.
    std::vector<KeyPress> takePresses();

private:
    std::array<u8, KEY_COUNT> keys{};
    std::vector<KeyPress> presses;
    std::array<bool, KEY_COUNT> pressedSinceRead{};
    bool focused = true;
    bool acquired = false;
    bool lost = false;
};

}  // namespace platform
