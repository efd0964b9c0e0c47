#pragma once
// The characters keys type on the fixed keyboard layout, with only the Shift state applied.
#include "platform/BaseTypes.h"

namespace platform {

class KeyCharacters {
public:
    // The character of a key code; 0 for keys without one.
    static char toChar(u8 code, bool shift);
};

}  // namespace platform
