// The busiest kind of frame, explosions' sparks over the running game, drawn with the device's
// batches joined across other textures' draws and again with batches in the draws' own order:
// the same pixels, with fewer draw calls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/effects/Explosion.h"
#include "game/objects/ObjectGroup.h"
#include "game/screens/GameContext.h"
#include "media/graphics/QelGraphics.h"
#include "platform/system/Random.h"
#include "support/GameHarness.h"

namespace {

struct DrawnFrame {
    std::vector<u32> pixels;
    u64 drawCalls = 0;
};

// The same seed each time: the same game, frame for frame.
DrawnFrame drawBusyField(bool keepDrawOrder)
{
    DrawnFrame drawn;
    GameHarness harness(7);
    if (!harness.start()) return drawn;
    harness.startGameScreen();
    platform::GfxDevice& device = *qel->pQelGraphics->dxDevice;
    device.keepDrawOrderForTests(keepDrawOrder);
    // A window of another size than the back buffer: frames are drawn into the framebuffer
    // object, which still holds the last one after it was shown.
    const platform::PresentParameters& p = device.presentParameters();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), i32(p.backBufferWidth / 2), i32(p.backBufferHeight / 2));
    ObjectGroup* explosions = harness.game()->pExplosions;
    for (int i = 0; i < 12; ++i)
        explosions->appendChild(new Explosion(platform::random() % 640, platform::random() % 480, 250,
                                              ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI));
    const u64 before = device.drawCallCount();
    harness.runFrames(8);
    drawn.drawCalls = device.drawCallCount() - before;
    EXPECT_FALSE(device.drawsToWindow());
    drawn.pixels.resize(size_t(p.backBufferWidth) * p.backBufferHeight);
    EXPECT_TRUE(platform::succeeded(device.copyBackBuffer(drawn.pixels.data(), i32(p.backBufferWidth * 4))));
    return drawn;
}

}  // namespace

TEST(BatchedPicture, sparksOverTheGameDrawTheSamePixelsInFewerCalls)
{
    const DrawnFrame inOrder = drawBusyField(true);
    if (inOrder.pixels.empty()) GTEST_SKIP() << "no generated data archive";
    const DrawnFrame joined = drawBusyField(false);
    ASSERT_EQ(joined.pixels.size(), inOrder.pixels.size());
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < inOrder.pixels.size(); ++i) {
        differing += joined.pixels[i] != inOrder.pixels[i];
        lit += (inOrder.pixels[i] & 0xFFFFFF) != 0;
    }
    EXPECT_EQ(differing, 0u);
    // A picture worth comparing: the field and its sparks are there.
    EXPECT_GT(lit, inOrder.pixels.size() / 20);
    EXPECT_LT(joined.drawCalls, inOrder.drawCalls * 3 / 4);
}
