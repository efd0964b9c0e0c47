#pragma once
// Places the main window: a client area of the given size at the given desktop position,
// shown normally when windowed, shown over the desktop in full screen.
#include "platform/BaseTypes.h"

struct SDL_Window;

namespace platform {

void placeWindow(SDL_Window* window, i32 left, i32 top, i32 width, i32 height, bool fullScreen);

}  // namespace platform
