// What every benchmark program of the game does before it measures: run headless, on the data the
// build generated next to the game (<build>/game).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

// Offscreen video, dummy audio and the generated data, unless the environment already says otherwise.
inline void useHeadlessGeneratedData()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
         folder.has_relative_path(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "game" / "ZK4.dat")) {
            setenv("ZK4_DATA_DIR", (folder / "game").c_str(), 0);
            return;
        }
    }
}

// The whole main of a Google Benchmark program that runs the game headless.
inline int runHeadlessBenchmarks(int argc, char** argv)
{
    useHeadlessGeneratedData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
