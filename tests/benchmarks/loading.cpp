// From the engine's start to the end of loading on the generated archive, headless: the whole time,
// the time per kind of asset and the peak resident memory once everything is loaded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/app/Loader.h"
#include "core/engine/Qel.h"
#include "support/HeadlessEngine.h"
#include "HeadlessBenchmark.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const SINGLE_LANGUAGE_CONFIGURATION =
    "[Language]\nbMultilanguage=No\nsingleLanguage=0\n"
    "[Edition]\nbHoliday=No\n"
    "[Graphics]\nditherDepth=16\n"
    "[Input]\nhardwareMouseScaling=1.0\n";

// The kinds of asset by step number (single-language mode, no code-page textures).
enum Kind { START, MUSIC, TEXTURES, SOUNDS, FONTS, FINISH, KIND_COUNT };
const char* const KIND_NAMES[KIND_COUNT] = {"start_ms", "music_ms", "textures_ms", "sounds_ms", "fonts_ms",
                                            "settle_ms"};

Kind kindOfStep(int step)
{
    if (step <= 1) return START;
    if (step <= 5) return MUSIC;
    if (step <= 88) return TEXTURES;
    if (step <= 126) return SOUNDS;
    if (step <= 133) return FONTS;  // the four fonts and the three code-page glyph steps
    return FINISH;
}

Loader* findLoader()
{
    for (BasicLink* screen = global->pContextManager->firstChild; screen; screen = screen->next)
        if (auto* loader = dynamic_cast<Loader*>(static_cast<Context*>(screen))) return loader;
    return nullptr;
}

// Peak resident set of the process so far, in megabytes.
double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_LoadEverything(benchmark::State& state)
{
    double kindTotals[KIND_COUNT] = {};
    for (auto _ : state) {
        HeadlessEngine engine(SINGLE_LANGUAGE_CONFIGURATION);
        engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\n");
        Clock::time_point t = Clock::now();
        if (!engine.startGame()) {
            state.SkipWithError("no generated data archive");
            return;
        }
        kindTotals[START] += millisecondsSince(t);
        Loader* loader = findLoader();
        while (loader->stepCounter < loader->totalSteps) {
            const int step = loader->stepCounter + 1;
            t = Clock::now();
            engine.runFrames(1);
            kindTotals[kindOfStep(step)] += millisecondsSince(t);
        }
        state.PauseTiming();
        state.counters["peak_rss_mb"] = peakResidentMegabytes();
        engine.shutdown();
        state.ResumeTiming();
    }
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        state.counters[KIND_NAMES[kind]] = kindTotals[kind] / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_LoadEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runHeadlessBenchmarks(argc, argv);
}
