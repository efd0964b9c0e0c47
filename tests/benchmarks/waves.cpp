// The heaviest waves of the game with the real enemy kinds, two ships up and firing: the asteroid
// belt's 40 rocks, the full formation with its eggs, the mother egg's rings and the bouncing rock
// of the last system. Each iteration is one engine frame; "logic" runs with drawing off, "frame"
// draws too. The wave is made again whenever its enemies are gone.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/screens/GameContext.h"
#include "game/waves/WavePlan.h"
#include "game/waves/WaveSpawner.h"
#include "game/weapons/Weapon.h"
#include "platform/input/KeyCodes.h"
#include "support/GameHarness.h"
#include "HeadlessBenchmark.h"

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

void makeWave(GameContext& game, i32 wave)
{
    game.wave = wave;
    game.stage = (wave - 1) % 10;
    game.system = (wave - 1) / 10;
    WavePlan(game, WaveSpawner::standard()).createEnemies();
}

void heavyWave(benchmark::State& state)
{
    GameHarness* harness = harnessFor();
    if (!harness) {
        state.SkipWithError("no generated data archive");
        return;
    }
    const i32 wave = i32(state.range(0));
    harness->setDrawing(state.range(1) != 0);
    GameContext* game = harness->game() ? harness->game() : harness->startGameScreen(2);
    harness->runFrames(60);  // both ships up
    game->pEnemies->destroyChildren();
    makeWave(*game, wave);
    const i32* bindings = harness->root()->settings.keyBindings;
    harness->setScript([game, bindings](GameHarness& h, i64 frame) {
        for (i32 player = 0; player < GameContext::PLAYER_COUNT; ++player) {
            PlayerData* data = game->pPlayers[player];
            data->pShip->shieldTime = PlayerShip::SHIELD_FRAMES;
            if (data->pWeapon->canFire() && frame % 2 == player) h.tap(bindings[4 * 2 + player]);
        }
    });
    double objects = 0;
    for (auto _ : state) {
        if (!game->pEnemies->firstChild) makeWave(*game, wave);
        harness->runFrames(1);
        for (ObjectGroup* layer : {game->pEnemies, game->pEnemyShots, game->pPlayerShots, game->pExplosions})
            for (BasicLink* child = layer->firstChild; child; child = child->next) objects += 1;
    }
    // Enemies, enemy and player shots and explosions alive after a frame, on average.
    state.counters["objects"] = objects / double(state.iterations());
    harness->setScript(nullptr);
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
