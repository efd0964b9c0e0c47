#pragma once
// The one translation from SDL's scan codes to the key codes the input slots use.
#include <SDL2/SDL_scancode.h>

#include "platform/BaseTypes.h"

namespace platform {

class KeyTable {
public:
    // The key code of a scan code; 0 for keys the slots have no code for.
    static u8 fromScancode(SDL_Scancode scancode);
};

}  // namespace platform
