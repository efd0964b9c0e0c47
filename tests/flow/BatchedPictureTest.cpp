// The busiest kind of frame, explosions' sparks over the running game, drawn with the device's
// batches joined across other textures' draws and again with batches in the draws' own order:
// the same pixels, with fewer draw calls.
#include <gtest/gtest.h>

#include <vector>

#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/effects/Explosion.h"
#include "game/objects/ObjectGroup.h"
#include "game/screens/GameContext.h"
#include "media/graphics/QelGraphics.h"
#include "platform/system/Random.h"
#include "support/DrawnPicture.h"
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
    DrawnPicture::drawIntoTheFramebuffer(device);
    ObjectGroup* explosions = harness.game()->pExplosions;
    for (int i = 0; i < 12; ++i)
        explosions->appendChild(new Explosion(platform::random() % 640, platform::random() % 480, 250,
                                              ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI));
    const u64 before = device.drawCallCount();
    harness.runFrames(8);
    drawn.drawCalls = device.drawCallCount() - before;
    drawn.pixels = DrawnPicture::read(device);
    return drawn;
}

}  // namespace

TEST(BatchedPicture, sparksOverTheGameDrawTheSamePixelsInFewerCalls)
{
    const DrawnFrame inOrder = drawBusyField(true);
    if (inOrder.pixels.empty()) GTEST_SKIP() << "no generated data archive";
    const DrawnFrame joined = drawBusyField(false);
    const DrawnPicture::Comparison c = DrawnPicture::compare(inOrder.pixels, joined.pixels);
    EXPECT_EQ(c.differing, 0u);
    // A picture worth comparing: the field and its sparks are there.
    EXPECT_GT(c.lit, inOrder.pixels.size() / 20);
    EXPECT_LT(joined.drawCalls, inOrder.drawCalls * 3 / 4);
}
