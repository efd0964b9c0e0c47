/*
 * Brings up SDL's video subsystem, then looks at the driver SDL settled on and gives the subsystem
 * back when that driver draws nowhere and the user did not ask for it.
 */
#include "platform/system/VideoStart.h"

#include <SDL.h>

#include <string_view>

namespace platform {

namespace {

bool showsNothing(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy";
}

// SDL_VIDEODRIVER may hold a comma-separated list of drivers to try.
bool namedByUser(std::string_view driver)
{
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = hint ? hint : "";
    while (!names.empty()) {
        const size_t comma = names.find(',');
        // With no comma left, substr takes the whole rest: "x11,dummy" yields "x11", then "dummy".
        const std::string_view name = names.substr(0, comma);
        if (name.size() == driver.size() && SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0)
            return true;
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

std::string VideoStart::start()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return "";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL video could not start: ") + SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && showsNothing(driver) && !namedByUser(driver)) {
        // Undoes the successful start, so that a later call does not find video running and report
        // success.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "No display can show the game's window (DISPLAY and WAYLAND_DISPLAY name none that answers); "
               "the game ends.";
    }
    return "";
}

}  // namespace platform
