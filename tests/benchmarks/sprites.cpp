// Frames per second with N blended 32x32 textured sprites drawn through renderables, headless.
// The driver may queue frames ahead of drawing them; a second of frames before the timing fills
// that queue, so that the rate measured is the steady one. compare_sprites.sh runs this beside
// SDL's own sprite test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/Qel.h"
#include "media/Camera.h"
#include "media/QelGraphics.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "support/HeadlessEngine.h"

namespace {

// A soft disc: opaque in the middle, fading to transparent at the rim.
void paintSprite(Texture& t)
{
    platform::LockedRect lr;
    platform::PixelRect r{0, 0, 32, 32};
    t.dxTexture->lockRect(lr, &r);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
            const u32 alpha = d2 >= 256 ? 0 : u32(255 - d2);
            reinterpret_cast<u32*>(static_cast<u8*>(lr.bits) + y * lr.pitch)[x] = alpha << 24 | 0xFFC080;
        }
    t.dxTexture->unlockRect();
}

struct Sprite {
    Renderable renderable;
    float x, y, vx, vy;
};

void BM_Sprites(benchmark::State& state)
{
    const int count = int(state.range(0));
    HeadlessEngine engine;
    // Sprites land 1:1 on pixels, so point sampling shows the same image as the filter would.
    engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n");
    engine.start();
    QelGraphics& g = *qel->pQelGraphics;
    Texture texture(32, 32);
    paintSprite(texture);
    Camera camera;
    std::srand(1);
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<Sprite>();
        s->renderable.pSkin = texture.skins[0];
        s->x = float(std::rand() % 608 - 304);
        s->y = float(std::rand() % 448 - 224);
        s->vx = float(std::rand() % 5 - 2);
        s->vy = float(std::rand() % 5 - 2);
        sprites.push_back(std::move(s));
    }
    auto frame = [&] {
        g.clear(0xFFA0A0A0);
        g.dxDevice->beginScene();
        camera.render();
        for (auto& s : sprites) {
            s->x += s->vx;
            s->y += s->vy;
            if (s->x < -304 || s->x > 304) s->vx = -s->vx;
            if (s->y < -224 || s->y > 224) s->vy = -s->vy;
            s->renderable.setPosition(s->x, s->y, 0);
            s->renderable.render();
        }
        g.dxDevice->endScene();
        g.flip();
    };
    const auto warmUpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < warmUpEnd) frame();
    i64 frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Sprites)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
