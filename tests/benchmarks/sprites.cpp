// Frames per second with N blended 32x32 textured sprites drawn through renderables, headless, and
// the same sprites drawn by a bare OpenGL loop in the same window (one vertex buffer, one draw call
// a frame): the most this driver gives for the work, against which ours is measured.
// The driver may queue frames ahead of drawing them; a second of frames before the timing fills
// that queue, so that the rate measured is the steady one. compare_sprites.sh runs this beside
// SDL's own sprite test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <SDL.h>

#include <memory>
#include <vector>

#include "core/engine/Qel.h"
#include "media/graphics/Camera.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Renderable.h"
#include "media/graphics/Texture.h"
#include "platform/gfx/GlHeaders.h"
#include "platform/gfx/GfxTexture.h"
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

// Positions and speeds inside the 608x448 box the sprites bounce in, the same for both loops.
struct Motion {
    float x, y, vx, vy;

    void step()
    {
        x += vx;
        y += vy;
        if (x < -304 || x > 304) vx = -vx;
        if (y < -224 || y > 224) vy = -vy;
    }
};

std::vector<Motion> startingMotions(int count)
{
    std::srand(1);
    std::vector<Motion> motions(static_cast<size_t>(count));
    for (Motion& m : motions) {
        m.x = float(std::rand() % 608 - 304);
        m.y = float(std::rand() % 448 - 224);
        m.vx = float(std::rand() % 5 - 2);
        m.vy = float(std::rand() % 5 - 2);
    }
    return motions;
}

// Runs frame() for a second untimed, then once per iteration, and reports the rate.
template <typename Frame>
void measureFrames(benchmark::State& state, Frame frame)
{
    const auto warmUpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < warmUpEnd) frame();
    i64 frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void startEngine(HeadlessEngine& engine)
{
    // Sprites land 1:1 on pixels, so point sampling shows the same image as the filter would.
    engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n");
    engine.start();
}

void BM_Sprites(benchmark::State& state)
{
    HeadlessEngine engine;
    startEngine(engine);
    QelGraphics& g = *qel->pQelGraphics;
    Texture texture(32, 32);
    paintSprite(texture);
    Camera camera;
    std::vector<Motion> motions = startingMotions(int(state.range(0)));
    std::vector<std::unique_ptr<Renderable>> sprites;
    for (size_t i = 0; i < motions.size(); ++i) {
        sprites.push_back(std::make_unique<Renderable>());
        sprites.back()->pSkin = texture.skins[0];
    }
    measureFrames(state, [&] {
        g.clear(0xFFA0A0A0);
        g.dxDevice->beginScene();
        camera.render();
        for (size_t i = 0; i < sprites.size(); ++i) {
            motions[i].step();
            sprites[i]->setPosition(motions[i].x, motions[i].y, 0);
            sprites[i]->render();
        }
        g.dxDevice->endScene();
        g.flip();
    });
}

// The same picture with nothing between the loop and OpenGL: the window, context and texture of
// the engine, one vertex buffer of four corners per sprite filled and drawn by one indexed draw a
// frame (the indices, two triangles per sprite, never change).
void BM_BareOpenGL(benchmark::State& state)
{
    HeadlessEngine engine;
    startEngine(engine);
    Texture texture(32, 32);
    paintSprite(texture);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    std::vector<Motion> motions = startingMotions(int(state.range(0)));

    struct Vertex {
        float x, y, u, v;
    };
    std::vector<Vertex> vertices(motions.size() * 4);
    std::vector<GLuint> indices;
    for (GLuint corner = 0; corner < vertices.size(); corner += 4)
        for (GLuint i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(corner + i);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 640, 480);
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-320, 320, -240, 240, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.dxTexture->glName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), nullptr);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));

    // The GL texture may store more than the sprite's 32x32 corner of it.
    const float u1 = 32.0f / float(texture.dxTexture->storedWidth());
    const float v1 = 32.0f / float(texture.dxTexture->storedHeight());
    measureFrames(state, [&] {
        glClearColor(0xA0 / 255.0f, 0xA0 / 255.0f, 0xA0 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Vertex* v = vertices.data();
        for (Motion& m : motions) {
            m.step();
            const float x0 = m.x - 16, y0 = m.y - 16, x1 = m.x + 16, y1 = m.y + 16;
            *v++ = {x0, y1, 0, 0};
            *v++ = {x1, y1, u1, 0};
            *v++ = {x1, y0, u1, v1};
            *v++ = {x0, y0, 0, v1};
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(window);
        glFlush();
    });
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
}

}  // namespace

BENCHMARK(BM_Sprites)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareOpenGL)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
