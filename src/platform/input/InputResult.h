#pragma once
// Results of the input layer's device calls.

namespace platform {

enum class InputResult {
    Ok,
    NotAcquired,  // the device was never acquired or was given up
    InputLost,    // the window lost the focus; acquire again once it is back
    NoFocus,      // acquiring needs the window to have the focus
};

// The result's symbolic name, for fatal-error messages.
const char* inputResultName(InputResult result);

}  // namespace platform
