#pragma once
// The end of the fatal-error path: exit status 255 without running any destructor, so nothing
// else is saved. Tests install a hook that throws instead (tests/support/FatalErrorCatcher.h).
#include <functional>
#include <string>

namespace platform {

inline constexpr int FATAL_EXIT_STATUS = 255;

// Called with the fatal message; it must not return normally (it may throw).
using FatalExitHook = std::function<void(const std::string& message)>;
// An empty hook restores the real exit.
void setFatalExitHook(FatalExitHook hook);

[[noreturn]] void fatalExit(const std::string& message);

}  // namespace platform
