#include "platform/system/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/system/MessageBoxCloser.h"

namespace platform {

namespace {

MessageBoxHook& messageBoxHook()
{
    static MessageBoxHook hook;
    return hook;
}

// The offscreen and dummy drivers cannot show anything and would only fail.
bool displayAvailable()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Hands the box to a test's hook, or says its text on the error stream; true when a real box can follow.
bool sayThenMayShow(const std::string& caption, const std::string& text)
{
    if (messageBoxHook()) {
        messageBoxHook()(caption, text);
        return false;
    }
    // The text alone: the caption is the box's title, and the error texts begin with it already.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return displayAvailable();
}

void showBox(const std::string& caption, const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text)
{
    if (sayThenMayShow(caption, text)) showBox(caption, text);
}

void showFatalMessageBox(const std::string& caption, const std::string& text)
{
    if (!sayThenMayShow(caption, text)) return;
    MessageBoxCloser closer;
    showBox(caption, text);
}

void setMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook() = std::move(hook);
}

}  // namespace platform
