#pragma once
// The headless engine of a fuzz target that needs one: it runs for the whole session and is shut
// down at exit, which removes its temporary folders. It starts in a working folder of its own; the
// corpus folders are named relative to ours, so the target's own working folder is kept.
#include <cstdlib>
#include <filesystem>

#include "FatalAsException.h"
#include "support/HeadlessEngine.h"

inline void startFuzzEngine()
{
    static HeadlessEngine* engine = nullptr;
    catchFatalErrors();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    engine = new HeadlessEngine();
    engine->start();
    std::filesystem::current_path(workingFolder);
    std::atexit([] {
        delete engine;
        engine = nullptr;
    });
}
