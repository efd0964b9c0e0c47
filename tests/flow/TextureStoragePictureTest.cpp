// The loaded game's pictures, with every texture storing only its written corner and again with
// every texture storing its whole level: the same pixels on the menus, the title sequence and a
// game full of explosions, in a fraction of the texture memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/effects/Explosion.h"
#include "game/objects/ObjectGroup.h"
#include "game/screens/GameContext.h"
#include "media/graphics/QelGraphics.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/system/Random.h"
#include "support/GameHarness.h"

namespace {

struct Pictures {
    std::vector<std::vector<u32>> frames;
    platform::GfxDevice::TexelCounts texels;
};

// The same seed each time: the same game, frame for frame.
Pictures drawTheGame(bool wholeLevels)
{
    Pictures drawn;
    platform::GfxTexture::storeWholeLevelsForTests(wholeLevels);
    GameHarness harness(11);
    const bool started = harness.start();
    platform::GfxTexture::storeWholeLevelsForTests(false);
    if (!started) return drawn;
    platform::GfxDevice& device = *qel->pQelGraphics->dxDevice;
    // A window of another size than the back buffer: frames are drawn into the framebuffer
    // object, which still holds the last one after it was shown.
    const platform::PresentParameters& p = device.presentParameters();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), i32(p.backBufferWidth / 2), i32(p.backBufferHeight / 2));
    auto capture = [&] {
        std::vector<u32> pixels(size_t(p.backBufferWidth) * p.backBufferHeight);
        EXPECT_TRUE(platform::succeeded(device.copyBackBuffer(pixels.data(), i32(p.backBufferWidth * 4))));
        drawn.frames.push_back(std::move(pixels));
    };
    for (int shot = 0; shot < 4; ++shot) {
        harness.runFrames(150);
        capture();
    }
    harness.startGameScreen(2);
    ObjectGroup* explosions = harness.game()->pExplosions;
    for (int i = 0; i < 8; ++i)
        explosions->appendChild(new Explosion(platform::random() % 640, platform::random() % 480, 250,
                                              ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI));
    for (int shot = 0; shot < 3; ++shot) {
        harness.runFrames(6);
        capture();
    }
    drawn.texels = device.texelCounts();
    return drawn;
}

}  // namespace

TEST(TextureStoragePicture, theGameDrawsTheSamePixelsFromTexturesStoredByTheirWrittenCorners)
{
    const Pictures whole = drawTheGame(true);
    if (whole.frames.empty()) GTEST_SKIP() << "no generated data archive";
    const Pictures corners = drawTheGame(false);
    ASSERT_EQ(corners.frames.size(), whole.frames.size());
    for (size_t f = 0; f < whole.frames.size(); ++f) {
        size_t differing = 0, lit = 0;
        for (size_t i = 0; i < whole.frames[f].size(); ++i) {
            differing += corners.frames[f][i] != whole.frames[f][i];
            lit += (whole.frames[f][i] & 0xFFFFFF) != 0;
        }
        EXPECT_EQ(differing, 0u) << "picture " << f;
        EXPECT_GT(lit, whole.frames[f].size() / 50) << "picture " << f;
    }
    EXPECT_EQ(whole.texels.stored, whole.texels.levels);
    EXPECT_LT(corners.texels.stored, corners.texels.levels * 6 / 10);
}
