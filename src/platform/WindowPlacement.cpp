#include "platform/WindowPlacement.h"

#include <SDL.h>

namespace platform {

void placeWindow(SDL_Window* window, i32 left, i32 top, i32 width, i32 height, bool fullScreen)
{
    if (!window) return;
    if (!fullScreen) {
        // SDL sizes the client area; the frame around it comes from the window manager.
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, left, top);
        SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    }
    SDL_ShowWindow(window);
}

}  // namespace platform
