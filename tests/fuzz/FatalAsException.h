#pragma once
// Fuzz targets reach the engine's fatal errors on purpose (a missing skin key is one): the exit
// becomes an exception the target catches, and no message box is shown.
#include <stdexcept>
#include <string>

#include "platform/system/FatalExit.h"
#include "platform/system/MessageBox.h"

struct FuzzFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void catchFatalErrors()
{
    platform::setFatalExitHook([](const std::string& message) { throw FuzzFatal(message); });
    platform::setMessageBoxHook([](const std::string&, const std::string&) {});
}
