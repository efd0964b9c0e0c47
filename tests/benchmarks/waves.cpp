// The heaviest waves of the game with the real enemy kinds, two ships up and firing: the asteroid
// belt's 40 rocks, the full formation with its eggs, the mother egg's rings and the bouncing rock
// of the last system. Each iteration is one engine frame; "logic" runs with drawing off, "frame"
// draws too. The wave is made again whenever its enemies are gone.
#include <benchmark/benchmark.h>

#include <memory>

#include "HeadlessBenchmark.h"
#include "HeavyWave.h"

namespace {

GameHarness* harnessFor()
{
    static std::unique_ptr<GameHarness> harness;
    static bool started = false;
    if (!harness) {
        harness = std::make_unique<GameHarness>();
        started = harness->start();
    }
    return started ? harness.get() : nullptr;
}

void heavyWave(benchmark::State& state)
{
    GameHarness* harness = harnessFor();
    if (!harness) {
        state.SkipWithError("no generated data archive");
        return;
    }
    harness->setDrawing(state.range(1) != 0);
    HeavyWave wave(*harness, i32(state.range(0)));
    double objects = 0;
    for (auto _ : state) {
        wave.runFrame();
        for (ObjectGroup* layer : {wave.game->pEnemies, wave.game->pEnemyShots, wave.game->pPlayerShots,
                                   wave.game->pExplosions})
            for (BasicLink* child = layer->firstChild; child; child = child->next) objects += 1;
    }
    // Enemies, enemy and player shots and explosions alive after a frame, on average.
    state.counters["objects"] = objects / double(state.iterations());
    state.SetLabel(state.range(1) ? "frame" : "logic");
}

// Waves 51 (the belt), 12 (the formation), 110 (the mother egg) and 108 (the bouncing rock).
BENCHMARK(heavyWave)
    ->ArgsProduct({{51, 12, 110, 108}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return runHeadlessBenchmarks(argc, argv);
}
