// Frame pacing of the running game, headless on the real clock: the time of every buffer swap over
// a run of frames at the game's own period, and how the periods between swaps spread around it.
// Usage: bench_frame_pacing [frames (10000)]
// Prints the mean period, its error against the target, the share of periods more than 1 ms off and
// the worst ones. Not a timed test: a quiet machine gives the figures that mean something.
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/engine/Qel.h"
#include "support/HeadlessEngine.h"
#include "HeadlessBenchmark.h"

namespace {

std::vector<double>* swapTimes = nullptr;
std::vector<double>* swapDurations = nullptr;

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

// Stands in for SDL's swap in this program (the engine's call binds here first) and notes the
// instant each swap returned and how long it took.
extern "C" void SDL_GL_SwapWindow(void* window)
{
    using Swap = void (*)(void*);
    static const auto realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    const double start = monotonicSeconds();
    realSwap(window);
    const double end = monotonicSeconds();
    if (swapTimes) swapTimes->push_back(end);
    if (swapDurations) swapDurations->push_back(end - start);
}

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    useHeadlessGeneratedData();

    HeadlessEngine engine;
    engine.useRealTime();
    if (!engine.startGame()) {
        std::fprintf(stderr, "no generated data found (build the game first)\n");
        return 1;
    }
    // Loading ends with the game's own period (the settings' frame-rate limit); a few frames more
    // let the first screens settle.
    while (std::fabs(qel->timer.frameDuration - 0.015) < 1e-9) engine.runFrames();
    engine.runFrames(25);
    const double period = qel->timer.frameDuration;

    std::vector<double> times;
    times.reserve(size_t(frames) + 1);
    std::vector<double> lateness;  // of each wake-up after its deadline
    std::vector<double> swaps;
    swaps.reserve(size_t(frames) + 1);
    swapTimes = &times;
    swapDurations = &swaps;
    while (int(times.size()) <= frames) {
        engine.runFrames();
        lateness.push_back(qel->timer.accuracy);
    }
    swapTimes = nullptr;
    swapDurations = nullptr;

    std::vector<double> periods;
    for (size_t i = 1; i < times.size(); ++i) periods.push_back(times[i] - times[i - 1]);
    const double mean = (times.back() - times.front()) / double(periods.size());
    const auto off = std::count_if(periods.begin(), periods.end(),
                                   [&](double p) { return std::fabs(p - period) > 0.001; });
    std::sort(periods.begin(), periods.end());
    std::printf("frames %zu at a period of %.3f ms\n", periods.size(), period * 1e3);
    std::printf("mean period %.4f ms (%+.3f%%)\n", mean * 1e3, (mean - period) / period * 100.0);
    std::printf("more than 1 ms off: %ld (%.2f%%)\n", long(off), 100.0 * double(off) / double(periods.size()));
    std::printf("shortest %.3f ms, median %.3f ms, 99.9th percentile %.3f ms, longest %.3f ms\n",
                periods.front() * 1e3, periods[periods.size() / 2] * 1e3,
                periods[periods.size() * 999 / 1000] * 1e3, periods.back() * 1e3);
    std::sort(swaps.begin(), swaps.end());
    std::printf("the swap itself: median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n",
                swaps[swaps.size() / 2] * 1e3, swaps[swaps.size() * 99 / 100] * 1e3, swaps.back() * 1e3);
    std::sort(lateness.begin(), lateness.end());
    std::printf("wake-up lateness: median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n",
                lateness[lateness.size() / 2] * 1e3, lateness[lateness.size() * 99 / 100] * 1e3, lateness.back() * 1e3);
    return 0;
}
