// The loaded game's pictures, with every texture storing only its written corner and again with
// every texture storing its whole level: the same pixels on the menus, the title sequence and a
// game full of explosions, in a fraction of the texture memory.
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
#include "support/DrawnPicture.h"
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
    DrawnPicture::drawIntoTheFramebuffer(device);
    for (int shot = 0; shot < 4; ++shot) {
        harness.runFrames(150);
        drawn.frames.push_back(DrawnPicture::read(device));
    }
    harness.startGameScreen(2);
    ObjectGroup* explosions = harness.game()->pExplosions;
    for (int i = 0; i < 8; ++i)
        explosions->appendChild(new Explosion(platform::random() % 640, platform::random() % 480, 250,
                                              ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI));
    for (int shot = 0; shot < 3; ++shot) {
        harness.runFrames(6);
        drawn.frames.push_back(DrawnPicture::read(device));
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
        const DrawnPicture::Comparison c = DrawnPicture::compare(whole.frames[f], corners.frames[f]);
        EXPECT_EQ(c.differing, 0u) << "picture " << f;
        EXPECT_GT(c.lit, whole.frames[f].size() / 50) << "picture " << f;
    }
    EXPECT_EQ(whole.texels.stored, whole.texels.levels);
    EXPECT_LT(corners.texels.stored, corners.texels.levels * 6 / 10);
}
