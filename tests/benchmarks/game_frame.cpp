// A busy in-game screen, headless at 640x480 on the software rasteriser: 40 formation birds swaying
// with the formation, 40 asteroids, 200 player shots each testing itself against every enemy, and
// 20 explosions kept going with their sparks. The birds, asteroids and shots are stand-ins of the
// real pictures' sizes that move and collide as the real kinds do; the birds and asteroids are
// invulnerable, harmless enemies, so the ships' rams and the real damage path leave the field and
// the ships as they are. Two figures: the logic of a frame (the engine frame with the tick and the
// layers' frames, nothing drawn) and the whole frame with drawing. The argument is the sparks per explosion (a ship's explosion, and the largest).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/objects/PingPong.h"
#include "game/objects/Sprite.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "media/graphics/QelGraphics.h"
#include "platform/system/Random.h"
#include "support/GameHarness.h"
#include "HeadlessBenchmark.h"

namespace {

constexpr int BIRDS = 40;
constexpr int ASTEROIDS = 40;
constexpr int SHOTS = 200;
constexpr int EXPLOSIONS = 20;

// Places an invulnerable, harmless stand-in enemy; it moves itself, so its frame calls the sprite's.
void standIn(Enemy* enemy, double x, double y, Surface* surface)
{
    enemy->x = x;
    enemy->y = y;
    enemy->pSurface = surface;
    enemy->bInvulnerable = 1;
    enemy->bHarmless = 1;
}

// A formation bird: a home in the grid, shifted by the formation's sway, which it widens, and
// its wings beating through the chain's pictures.
class StandInBird : public Enemy {
public:
    StandInBird(SurfaceChain* chain_, double homeX_, double homeY_)
        : chain(chain_), homeX(homeX_), flap(0, chain_->count - 1, -1, 0)
    {
        standIn(this, homeX_, homeY_, chain_->getSurf(0));
    }
    void frame() override
    {
        GameContext* game = gameGlobal()->pGameContext;
        game->formationMinX = std::min(game->formationMinX, i32(homeX));
        game->formationMaxX = std::max(game->formationMaxX, i32(homeX));
        x = homeX + game->formationSway.value;
        pSurface = chain->getSurf(flap.step());
        Sprite::frame();
    }

    SurfaceChain* chain;
    double homeX;
    PingPong flap;
};

// An asteroid tumbling across the field, coming back at the top when it has left at the bottom.
class StandInAsteroid : public Enemy {
public:
    StandInAsteroid(SurfaceChain* chain, double x_, double y_, double vx_, double vy_) : vx(vx_), vy(vy_)
    {
        standIn(this, x_, y_, chain->getSurf(platform::random() % chain->count));
    }
    void frame() override
    {
        x += vx;
        y += vy;
        if (y > 520) y -= 560;
        if (x > 680) x -= 720;
        if (x < -40) x += 720;
        Sprite::frame();
    }

    double vx, vy;
};

// A player shot flying up, testing itself against the enemies like a real one; it is not spent by
// a hit, so that the field stays as busy, and starts again at the bottom when it has left.
class StandInShot : public Sprite {
public:
    StandInShot(Surface* surface, double x_, double y_) : Sprite(x_, y_, surface) {}
    void frame() override
    {
        y -= 12.0;
        if (y < -40) y += 560;
        Sprite::frame();
        for (BasicLink* enemy = gameGlobal()->pGameContext->pEnemies->firstChild; enemy; enemy = enemy->next)
            if (collides(static_cast<Sprite*>(enemy))) {
                ++hits;
                break;
            }
    }

    static inline i64 hits = 0;
};

void keepExplosionsGoing(GameHarness& harness, i32 sparks)
{
    ObjectGroup* explosions = harness.game()->pExplosions;
    auto live = harness.objectsIn<Explosion>("explosions").size();
    for (; live < EXPLOSIONS; ++live)
        explosions->appendChild(new Explosion(platform::random() % 640, platform::random() % 480, sparks,
                                              ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI));
}

void fillField(GameHarness& harness)
{
    GameGlobal* root = harness.root();
    GameContext* game = harness.game();
    for (int i = 0; i < BIRDS; ++i)
        game->pEnemies->appendChild(new StandInBird(root->vorrickChain(i % 8), 60 + (i % 10) * 48, 60 + (i / 10) * 40));
    for (int i = 0; i < ASTEROIDS; ++i) {
        SurfaceChain* chain = i % 2 ? root->bmp_asteroidBig : root->bmp_asteroidSmall;
        game->pEnemies->appendChild(new StandInAsteroid(chain, platform::random() % 640, platform::random() % 480,
                                                        (platform::random() % 5 - 2) * 0.5, 1.0 + platform::random() % 4));
    }
    Surface* shot = root->bmp_crystal->getSurf(24);
    for (int i = 0; i < SHOTS; ++i)
        game->pPlayerShots->appendChild(new StandInShot(shot, 100 + (i % 20) * 22, (i / 20) * 48));
}

void runBusyField(benchmark::State& state, bool drawing)
{
    GameHarness harness;
    if (!harness.start()) {
        state.SkipWithError("no generated data archive");
        return;
    }
    harness.startGameScreen();
    harness.setDrawing(drawing);
    StandInShot::hits = 0;
    fillField(harness);
    const auto sparks = i32(state.range(0));
    harness.setScript([sparks](GameHarness& h, i64) { keepExplosionsGoing(h, sparks); });
    // The driver may queue frames ahead of drawing them: a second of frames fills the queue.
    const auto warmUpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < warmUpEnd) harness.runFrames(1);
    const platform::GfxDevice& device = *qel->pQelGraphics->dxDevice;
    const u64 drawCallsBefore = device.drawCallCount();
    for (auto _ : state) harness.runFrames(1);
    // Shots do meet enemies: the circle tests are not all misses.
    state.counters["hits_per_frame"] = double(StandInShot::hits) / double(state.iterations());
    state.counters["draw_calls_per_frame"] = double(device.drawCallCount() - drawCallsBefore) / double(state.iterations());
}

void BM_GameLogic(benchmark::State& state)
{
    runBusyField(state, false);
}

void BM_GameFrame(benchmark::State& state)
{
    runBusyField(state, true);
}

}  // namespace

BENCHMARK(BM_GameLogic)->Arg(50)->Arg(ParticleBurst::MAXSPARCS)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameFrame)->Arg(50)->Arg(ParticleBurst::MAXSPARCS)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runHeadlessBenchmarks(argc, argv);
}
