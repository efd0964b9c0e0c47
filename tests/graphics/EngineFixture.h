/*
 * Starts a headless engine before each test and hands out its graphics part and solid-coloured
 * textures. The configuration must be written before start(), so that the engine comes up with it.
 * Textures made here belong to the fixture, which frees them while the engine still exists.
 */
#pragma once
// The real engine, headless, windowed at 640 by 480, with its graphics part.
#include <gtest/gtest.h>

#include <memory>

#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Texture.h"
#include "support/HeadlessEngine.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n");
        engine.start();
        ASSERT_NE(qel, nullptr);
        ASSERT_NE(qel->pQelGraphics, nullptr);
    }

    QelGraphics& graphics() { return *qel->pQelGraphics; }

    // A texture whose top-left w by h texels are one colour.
    Texture* solidTexture(int w, int h, u32 argb)
    {
        auto* t = new Texture(w, h);
        owned.emplace_back(t);
        platform::LockedRect lr;
        platform::PixelRect r{0, 0, w, h};
        EXPECT_TRUE(platform::succeeded(t->dxTexture->lockRect(lr, &r)));
        // The pitch counts bytes, so the row address is worked out on a u8 pointer before the cast
        // to texels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) reinterpret_cast<u32*>(static_cast<u8*>(lr.bits) + y * lr.pitch)[x] = argb;
        t->dxTexture->unlockRect();
        return t;
    }

    void TearDown() override { owned.clear(); }

    HeadlessEngine engine;
    std::vector<std::unique_ptr<Texture>> owned;
};
