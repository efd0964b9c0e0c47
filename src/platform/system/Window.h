#pragma once
// The program's main window: a caption with a minimise box, fixed size, hidden until the graphics
// part sets up its presentation and shows it.
#include <string>

#include "platform/BaseTypes.h"

struct SDL_Window;

namespace platform {

class Window {
public:
    // Creates the window hidden; opened() tells whether that worked.
    explicit Window(const std::string& title);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool opened() const { return sdlWindow != nullptr; }
    SDL_Window* handle() const { return sdlWindow; }
    u32 id() const { return windowId; }

    void show();
    void hide();
    void setTitle(const std::string& title);

private:
    SDL_Window* sdlWindow = nullptr;
    u32 windowId = 0;
};

}  // namespace platform
