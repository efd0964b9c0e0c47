#include "platform/system/WindowPlacement.h"

#include <SDL.h>

namespace platform {

void placeWindow(SDL_Window* window, i32 left, i32 top, i32 width, i32 height, bool fullScreen)
{
    if (!window) return;
    if (fullScreen) {
        // Full screen covers the desktop at its own mode; the presentation scales into it. The
        // window is first laid over the display itself, for desktops without a window manager.
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0) {
            SDL_SetWindowFullscreen(window, 0);  // a window in full screen ignores size and position
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // SDL sizes the client area; the frame around it comes from the window manager.
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, left, top);
        SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    }
    SDL_ShowWindow(window);
}

}  // namespace platform
