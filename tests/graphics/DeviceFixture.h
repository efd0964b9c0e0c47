#pragma once
// A real device on a hidden window (SDL's offscreen driver under CTest), 64 by 48 pixels,
// with a projection that maps world units to screen pixels (x right, y down).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxObject.h"

struct TestVertex {
    float x, y, z;
    u32 color;
    float u, v;
};

class DeviceFixture : public ::testing::Test {
protected:
    static constexpr u32 W = 64, H = 48;

    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        object = platform::GfxObject::create();
        ASSERT_TRUE(platform::succeeded(
            object->createDevice(platform::DeviceType::Hal, window, true, windowedParams(W, H), device)));
        usePixelProjection();
        device->setRenderState(platform::RenderState::CullMode, u32(platform::Cull::None));
        device->beginScene();
    }

    void TearDown() override
    {
        vertexBuffer.reset();
        textures.clear();
        device.reset();
        object.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Vertices in back-buffer pixels, origin top left, y down.
    void usePixelProjection()
    {
        Matrix screen;
        screen.m[0][0] = 2.0f / W;
        screen.m[1][1] = -2.0f / H;
        screen.m[2][2] = 1.0f;
        screen.m[3][0] = -1.0f;
        screen.m[3][1] = 1.0f;
        screen.m[3][3] = 1.0f;
        device->setTransform(platform::TransformKind::Projection, screen);
    }

    static platform::PresentParameters windowedParams(u32 w, u32 h)
    {
        platform::PresentParameters p;
        p.backBufferWidth = w;
        p.backBufferHeight = h;
        p.backBufferFormat = platform::Format::X8R8G8B8;
        p.backBufferCount = 1;
        p.windowed = true;
        return p;
    }

    // A texture of w by h filled row by row from argb (top row first).
    platform::GfxTexture* makeTexture(u32 w, u32 h, const std::vector<u32>& argb)
    {
        std::unique_ptr<platform::GfxTexture> t;
        EXPECT_TRUE(platform::succeeded(device->createTexture(w, h, t)));
        platform::PixelRect r{0, 0, i32(w), i32(h)};
        EXPECT_TRUE(platform::succeeded(t->copyFromMemory(argb.data(), i32(w * 4), r, 0, 0)));
        textures.push_back(std::move(t));
        return textures.back().get();
    }

    // Draws a textured rectangle from (x0, y0) to (x1, y1) as a triangle strip.
    void drawQuad(platform::GfxTexture* t, float x0, float y0, float x1, float y1, u32 color = 0xFFFFFFFF)
    {
        drawQuadOf(t, x0, y0, x1, y1, 0, 0, 1, 1, color);
    }

    // The same with texture coordinates from (u0, v0) at the top left to (u1, v1).
    void drawQuadOf(platform::GfxTexture* t, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                    float v1, u32 color = 0xFFFFFFFF)
    {
        TestVertex v[4] = {{x0, y0, 0.5f, color, u0, v0}, {x1, y0, 0.5f, color, u1, v0},
                           {x0, y1, 0.5f, color, u0, v1}, {x1, y1, 0.5f, color, u1, v1}};
        ASSERT_TRUE(platform::succeeded(device->createVertexBuffer(sizeof v, platform::FVF_XYZ_DIFFUSE_TEX1,
                                                                   vertexBuffer)));
        u8* bits = nullptr;
        ASSERT_TRUE(platform::succeeded(vertexBuffer->lock(0, 0, bits)));
        std::memcpy(bits, v, sizeof v);
        vertexBuffer->unlock();
        device->setTexture(0, t);
        device->setStreamSource(vertexBuffer.get(), sizeof(TestVertex));
        ASSERT_TRUE(platform::succeeded(device->drawPrimitive(platform::PrimitiveType::TriangleStrip, 0, 2)));
    }

    std::vector<u32> readBack()
    {
        std::vector<u32> pixels(W * H);
        EXPECT_TRUE(platform::succeeded(device->copyBackBuffer(pixels.data(), W * 4)));
        return pixels;
    }

    u32 pixel(int x, int y) { return readBack()[size_t(y) * W + x]; }

    void stage(platform::StageState s, u32 v) { device->setTextureStageState(0, s, v); }
    void state(platform::RenderState s, u32 v) { device->setRenderState(s, v); }

    SDL_Window* window = nullptr;
    std::unique_ptr<platform::GfxObject> object;
    std::unique_ptr<platform::GfxDevice> device;
    std::unique_ptr<platform::GfxVertexBuffer> vertexBuffer;
    std::vector<std::unique_ptr<platform::GfxTexture>> textures;
};

// Channels of an ARGB word.
inline int red(u32 c) { return int((c >> 16) & 0xFF); }
inline int green(u32 c) { return int((c >> 8) & 0xFF); }
inline int blue(u32 c) { return int(c & 0xFF); }
inline int alpha(u32 c) { return int(c >> 24); }
