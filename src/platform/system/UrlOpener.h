#pragma once
// Opens a web page or the local readme in the desktop's viewer.
#include <string>

namespace platform {

// Only http(s) addresses and the local readme are opened; the viewer is started directly with an
// argument vector, never through a shell. False when the address is refused or nothing started.
bool openUrl(const std::string& address);

}  // namespace platform
