// The sky: speeds that ease by one unit a frame, wrapping tiles, and the shake that drives the
// game camera while the sky is unlocked.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "game/scenes/SkyBackground.h"

namespace {

using Sky = GameTest;

TEST_F(Sky, EasesToItsTargetSpeedOneUnitAFrameAndWrapsWhileScrolling)
{
    SkyBackground sky(false);
    sky.targetSpeedY = -32;
    for (int frame = 1; frame <= 32; ++frame) {
        sky.frame();
        ASSERT_EQ(sky.speedY, -frame) << "frame " << frame;
    }
    sky.frame();
    EXPECT_EQ(sky.speedY, -32);

    // Moving down 32 units a frame, the offset comes back every 15 frames.
    const double start = sky.y;
    for (int frame = 1; frame <= 15; ++frame) {
        const double before = sky.y;
        sky.frame();
        EXPECT_DOUBLE_EQ(sky.y, before + 32 >= 480 ? before + 32 - 480 : before + 32);
    }
    EXPECT_DOUBLE_EQ(sky.y, start);
    EXPECT_DOUBLE_EQ(sky.x, 0.0);

    sky.targetSpeedY = 0;
    sky.targetSpeedX = 2;
    sky.frame();
    sky.frame();
    EXPECT_EQ(sky.speedY, -30);
    EXPECT_EQ(sky.speedX, 2);
}

TEST_F(Sky, AShakeMovesTheCameraWithAlternatingDecayingOffsets)
{
    SkyBackground sky(false);
    sky.shakeY = 10;
    std::vector<double> cameraY;
    for (int frame = 0; frame < 11; ++frame) {
        sky.frame();
        cameraY.push_back(game()->cameraY);
        EXPECT_EQ(game()->cameraX, 0.0) << "overwritten every frame, 0 without a shake";
    }
    EXPECT_EQ(cameraY, (std::vector<double>{-9, 8, -7, 6, -5, 4, -3, 2, -1, 0, 0}));

    sky.shakeX = -5;
    sky.frame();
    sky.frame();
    EXPECT_EQ(game()->cameraX, -3.0);
    sky.shakeX = 4;  // a new shake starts over
    sky.frame();
    EXPECT_EQ(game()->cameraX, -3.0);
    sky.frame();
    EXPECT_EQ(game()->cameraX, 2.0);

    game()->cameraX = 77;
    sky.shakeX = 0;
    sky.frame();
    EXPECT_EQ(game()->cameraX, 0.0);
}

TEST_F(Sky, ALockedSkyFollowsTheCameraWrappedAndIgnoresSpeedsAndShakes)
{
    SkyBackground sky(true);
    sky.speedX = sky.targetSpeedX = 5;
    sky.shakeY = 10;
    const struct {
        double cameraX, cameraY, x, y;
    } cases[] = {
        {100, -30, 540, 30},
        {-640, 0, 0, 0},   // an offset of exactly the width wraps to 0
        {1, 1, 639, 479},  // one of -1 to the last column
        {0, 480, 0, 0},
    };
    for (const auto& c : cases) {
        game()->cameraX = c.cameraX;
        game()->cameraY = c.cameraY;
        sky.frame();
        EXPECT_DOUBLE_EQ(sky.x, c.x) << c.cameraX << ", " << c.cameraY;
        EXPECT_DOUBLE_EQ(sky.y, c.y) << c.cameraX << ", " << c.cameraY;
        EXPECT_EQ(game()->cameraX, c.cameraX) << "a locked sky leaves the camera alone";
    }
    EXPECT_EQ(sky.shakeY, 10);
    EXPECT_EQ(sky.speedX, 5);
    // The last of the four tiles lies up and left of the offset.
    EXPECT_FLOAT_EQ(game()->bmp_sky->renderable.position.x, -640 - 320);
    EXPECT_FLOAT_EQ(game()->bmp_sky->renderable.position.y, 240 + 480);
}

}  // namespace
