#include "platform/system/Window.h"

#include <SDL.h>

#include <cstdio>

#include "platform/gfx/GraphicsDriverLeaks.h"
#include "platform/system/VideoStart.h"

namespace platform {

namespace {


// A small icon of our own: a light ship shape on a dark blue square.
SDL_Surface* makeSmallIcon()
{
    constexpr int size = 16;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    auto* pixels = static_cast<u32*>(icon->pixels);
    const int pitch = icon->pitch / 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int halfWidth = (y - 2) / 2;  // a triangle pointing up
            const bool ship = y >= 2 && y <= 13 && x >= 8 - halfWidth - 1 && x <= 7 + halfWidth + 1;
            pixels[y * pitch + x] = ship ? 0xffe0e8ffu : 0xff102040u;
        }
    }
    return icon;
}

}  // namespace

Window::Window(const std::string& title)
{
    if (const std::string failure = VideoStart::start(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return;
    }
    // Caption and minimise box come with a decorated window; not resizable, no maximise.
    const u32 flags = SDL_WINDOW_HIDDEN;
    // No depth or stencil buffer: nothing is depth-tested, and a window-sized one only takes memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                 flags | SDL_WINDOW_OPENGL);
    if (!sdlWindow) sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "The main window could not be created: %s\n", SDL_GetError());
        return;
    }
    windowId = SDL_GetWindowID(sdlWindow);
    keepGraphicsDriverLoaded();
    if (SDL_Surface* icon = makeSmallIcon()) {
        SDL_SetWindowIcon(sdlWindow, icon);
        SDL_FreeSurface(icon);
    }
}

Window::~Window()
{
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
}

void Window::show()
{
    if (sdlWindow) SDL_ShowWindow(sdlWindow);
}

void Window::hide()
{
    if (sdlWindow) SDL_HideWindow(sdlWindow);
}

void Window::setTitle(const std::string& title)
{
    if (sdlWindow) SDL_SetWindowTitle(sdlWindow, title.c_str());
}

}  // namespace platform
