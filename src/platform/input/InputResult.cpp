/*
 * Maps a device result to a string literal the caller need not free; a value outside the
 * enumeration yields "INPUT_UNKNOWN", not null.
 */
#include "platform/input/InputResult.h"

namespace platform {

const char* inputResultName(InputResult result)
{
    switch (result) {
    case InputResult::Ok: return "INPUT_OK";
    case InputResult::NotAcquired: return "INPUT_NOTACQUIRED";
    case InputResult::InputLost: return "INPUT_INPUTLOST";
    case InputResult::NoFocus: return "INPUT_NOFOCUS";
    }
    return "INPUT_UNKNOWN";
}

}  // namespace platform
