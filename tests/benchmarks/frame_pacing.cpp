// Frame pacing and input latency of the running game on the real clock, run as the window shell
// runs it (the pending window events read, then a frame), at the game's own period: the time of
// every buffer swap, and of every frame's first read of input.
// Usage: bench_frame_pacing [frames (5000)] [scene: menu, wave or both (both)] [wave (110)]
// For each scene (the main menu, then the heaviest wave with two ships firing) it prints, for the
// swaps' returns and for their calls, the mean period, its error against the target, the share of
// periods more than 1 ms off and the worst ones; and the latency from a frame's first read of input
// to the end of its swap. Offscreen by default;
// SDL_VIDEODRIVER=x11 shows it in a window. Not a timed test: a quiet machine gives the figures
// that mean something.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/engine/Qel.h"
#include "HeadlessBenchmark.h"
#include "HeavyWave.h"

namespace {

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What the stand-ins below note while a measurement runs.
struct Record {
    std::vector<double> swapStarts;
    std::vector<double> swapEnds;
    std::vector<double> swapDurations;
    std::vector<double> latencies;  // from a frame's first read of input to the end of its swap
    double firstRead = 0.0;         // of the frame being made, 0 before it reads
};
Record* record = nullptr;

}  // namespace

// Stand in for SDL's (the engine's calls bind here first) and note when each frame first reads its
// input and when its swap returned, and how long the swap took.
extern "C" int SDL_PollEvent(SDL_Event* event)
{
    using Poll = int (*)(SDL_Event*);
    static const auto realPoll = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    if (record && record->firstRead == 0.0) record->firstRead = monotonicSeconds();
    return realPoll(event);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const auto realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    const double start = monotonicSeconds();
    realSwap(window);
    const double end = monotonicSeconds();
    if (!record) return;
    record->swapStarts.push_back(start);
    record->swapEnds.push_back(end);
    record->swapDurations.push_back(end - start);
    if (record->firstRead > 0.0) record->latencies.push_back(end - record->firstRead);
    record->firstRead = 0.0;
}

namespace {

// The shell's turn: the window's pending events are read (and dropped: the benchmark keeps the
// game active), then one frame runs.
void shellTurn(const std::function<void()>& frame)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    frame();
}

struct Spread {
    double median, p99, largest;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 99 / 100], values.back()};
}

// How the periods between the instants spread around the target.
void printPeriods(const char* what, const std::vector<double>& times, double period)
{
    std::vector<double> periods;
    for (size_t i = 1; i < times.size(); ++i) periods.push_back(times[i] - times[i - 1]);
    const double mean = (times.back() - times.front()) / double(periods.size());
    const auto off = std::count_if(periods.begin(), periods.end(),
                                   [&](double p) { return std::fabs(p - period) > 0.001; });
    std::sort(periods.begin(), periods.end());
    std::printf("  %s: mean period %.4f ms (%+.3f%%), more than 1 ms off: %ld (%.2f%%)\n", what, mean * 1e3,
                (mean - period) / period * 100.0, long(off), 100.0 * double(off) / double(periods.size()));
    std::printf("    shortest %.3f ms, median %.3f ms, 99.9th percentile %.3f ms, longest %.3f ms\n",
                periods.front() * 1e3, periods[periods.size() / 2] * 1e3,
                periods[periods.size() * 999 / 1000] * 1e3, periods.back() * 1e3);
}

void measure(const char* scene, int frames, const std::function<void()>& frame)
{
    for (int i = 0; i < 25; ++i) shellTurn(frame);  // settled
    const double period = qel->timer.frameDuration;
    Record noted;
    noted.swapStarts.reserve(size_t(frames) + 1);
    noted.swapEnds.reserve(size_t(frames) + 1);
    std::vector<double> lateness;  // of each wake-up after its deadline
    record = &noted;
    while (int(noted.swapEnds.size()) <= frames) {
        shellTurn(frame);
        lateness.push_back(qel->timer.accuracy);
    }
    record = nullptr;

    std::printf("%s: frames %zu at a period of %.3f ms\n", scene, noted.swapEnds.size() - 1, period * 1e3);
    printPeriods("swaps returned", noted.swapEnds, period);
    printPeriods("swaps called", noted.swapStarts, period);
    const auto print = [](const char* what, const std::vector<double>& values) {
        const Spread s = spreadOf(values);
        std::printf("  %s: median %.3f ms, 99th percentile %.3f ms, largest %.3f ms\n", what, s.median * 1e3,
                    s.p99 * 1e3, s.largest * 1e3);
    };
    print("input to swap (latency)", noted.latencies);
    print("the swap itself", noted.swapDurations);
    print("wake-up lateness", lateness);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 5000;
    const std::string scenes = argc > 2 ? argv[2] : "both";
    const i32 waveNumber = argc > 3 ? i32(std::atoi(argv[3])) : 110;
    useHeadlessGeneratedData();

    GameHarness harness;
    harness.engine.useRealTime();
    if (!harness.start()) {
        std::fprintf(stderr, "no generated data found (build the game first)\n");
        return 1;
    }
    // Loading ends with the game's own period (the settings' frame-rate limit).
    while (std::fabs(qel->timer.frameDuration - 0.015) < 1e-9) harness.runFrames();
    std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());

    if (scenes == "menu" || scenes == "both") measure("menu", frames, [&] { harness.runFrames(); });
    if (scenes == "wave" || scenes == "both") {
        HeavyWave wave(harness, waveNumber);
        measure(("wave " + std::to_string(waveNumber)).c_str(), frames, [&] { wave.runFrame(); });
    }
    return 0;
}
