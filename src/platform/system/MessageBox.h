#pragma once
// A modal message box. The text always goes to stderr as well, since headless runs have no display.
#include <functional>
#include <string>

namespace platform {

void showMessageBox(const std::string& caption, const std::string& text);
// The same box, which a close request (SIGTERM, SIGINT) takes down as OK would, so that the report
// of a fatal error goes on to its end at once.
void showFatalMessageBox(const std::string& caption, const std::string& text);

// Replaces the box (tests record the text instead); an empty hook restores the real one.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;
void setMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
