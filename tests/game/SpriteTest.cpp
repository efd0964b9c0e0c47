// Sprites: drawing through the camera, the on-screen edge rule, animation ends and circles.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/objects/ObjectGroup.h"
#include "game/objects/Sprite.h"
#include "game/resources/SurfaceChain.h"

namespace {

using SpriteRules = GameTest;

TEST_F(SpriteRules, ASpriteWithoutAnImageDoesNothing)
{
    Sprite empty(100, 100, nullptr);
    Sprite other(100, 100, game()->bmp_heart);
    empty.frame();
    // Without an image, frame() has to stop before it counts a tick, and a missing image must not
    // pass for an ended animation, so the sprite stays alive.
    EXPECT_EQ(empty.frameTick, 0);
    EXPECT_FALSE(empty.bDead);
    EXPECT_FALSE(empty.isOnScreenX());
    EXPECT_FALSE(empty.isOnScreenY());
    // The null image is tried on both sides, because either sprite may be the one that is asked.
    EXPECT_FALSE(empty.collides(&other));
    EXPECT_FALSE(other.collides(&empty));
}

TEST_F(SpriteRules, IsDrawnAtItsPositionMinusTheCameraWhenAnEdgeIsOnScreen)
{
    auto image = sizedSurface(20, 20, 0, 0);
    game()->cameraX = 10;
    // With the camera at 10 the left edge falls at 5 - 10 = -5, off the screen, and the right edge
    // at -5 + 20 = 15; one visible edge is enough for drawing.
    Sprite sprite(5, 100, image.get());
    unmarkDrawn(*image);
    sprite.frame();
    ASSERT_TRUE(wasDrawn(*image)) << "its right edge, 15, is on the screen";
    // Render positions count from the middle of a 640 wide screen, hence the 320 taken off.
    EXPECT_FLOAT_EQ(image->renderable.position.x, -5 - 320);

    sprite.bScreenFixed = 1;
    sprite.frame();
    EXPECT_FLOAT_EQ(image->renderable.position.x, 5 - 320) << "a screen-fixed sprite ignores the camera";
}

TEST_F(SpriteRules, OnScreenMeansOneOfTheTwoEdgesIsOnTheScreen)
{
    // With the hotspot at 0, x is the left edge and the right edge is x plus the width: -21 + 20 =
    // -1 is off, -61 + 700 = 639 is on. An image 700 wide at -30 has its edges at -30 and 670, so
    // it counts as off although it spans the screen.
    const struct {
        i32 width;
        double left;
        bool onScreen;
    } cases[] = {
        {20, -20, true},   // right edge at 0
        {20, -21, false},  // fully left
        {20, 639, true},   // left edge on the last column
        {20, 640, false},
        {700, -30, false},  // overhangs both edges
        {700, -61, true},   // right edge on the last column
    };
    for (const auto& c : cases) {
        auto image = sizedSurface(c.width, 10, 0, 0);
        Sprite sprite(c.left, 100, image.get());
        EXPECT_EQ(sprite.isOnScreenX(), c.onScreen) << c.width << " wide at " << c.left;
    }
}

TEST_F(SpriteRules, AnOffScreenSpriteIsNotDrawnButStillAnimates)
{
    SurfaceChain strip(loadedTexture("bmp_sparc"));
    strip.linkFrames(LINK_LOOP, 0, 4);
    Sprite sprite(-200, 100, strip.getSurf(0));
    unmarkDrawn(*strip.getSurf(0));
    sprite.frame();
    EXPECT_FALSE(wasDrawn(*strip.getSurf(0)));
    // The step to image 1 after a single frame() shows that the animation does not wait for the
    // sprite to be visible.
    EXPECT_EQ(sprite.pSurface, strip.getSurf(1));
}

TEST_F(SpriteRules, EachImageShowsForItsHoldAndALoopComesBack)
{
    SurfaceChain strip(loadedTexture("bmp_sparc"));
    strip.linkFrames(LINK_LOOP, 0, 4);
    for (i32 i = 0; i < 4; ++i) strip.getSurf(i)->frameHold = 3;
    Sprite sprite(100, 100, strip.getSurf(0));
    // With a hold of 3 the image changes on every third call: frame 2 gives 2 / 3 % 4 = 0, frame 3
    // gives 1, and frame 12 gives 4 % 4 = 0, the start of the loop.
    for (int frame = 1; frame <= 12; ++frame) {
        sprite.frame();
        EXPECT_EQ(sprite.pSurface, strip.getSurf(frame / 3 % 4)) << "after frame " << frame;
    }
    EXPECT_EQ(sprite.pSurface, strip.getSurf(0));
}

TEST_F(SpriteRules, AOneShotAnimationRemovesTheSpriteRightAfterItsLastImage)
{
    SurfaceChain strip(loadedTexture("bmp_sparc"));
    strip.linkFrames(LINK_ONCE, 0, 5);
    ObjectGroup layer;
    // The layer takes the sprite over and deletes it, so the test must not delete it, nor follow
    // this pointer after the fifth frame.
    auto* sprite = new Sprite(100, 100, strip.getSurf(0));
    layer.appendChild(sprite);
    for (int frame = 1; frame <= 4; ++frame) {
        // Frame n draws image n - 1 and only then moves on, so the mark is cleared on the image
        // about to be drawn.
        unmarkDrawn(*strip.getSurf(frame - 1));
        layer.frame();
        EXPECT_TRUE(wasDrawn(*strip.getSurf(frame - 1))) << "frame " << frame;
        ASSERT_EQ(layer.firstChild, sprite);
    }
    unmarkDrawn(*strip.getSurf(4));
    layer.frame();
    EXPECT_TRUE(wasDrawn(*strip.getSurf(4)));
    EXPECT_EQ(layer.firstChild, nullptr) << "deleted by its layer right after the fifth image";
}

TEST_F(SpriteRules, CirclesCollideOnlyWhenTheyOverlapStrictly)
{
    auto image = sizedSurface(20, 20, 10, 10);  // radius 10 about the position
    // Two radii of 10 touch at a distance of 20, which is no hit. On the diagonal, 14.15 squared
    // twice is about 400.4, beyond 20 squared, while 14.14 gives about 399.9 and hits.
    const struct {
        double dx, dy;
        bool hit;
    } cases[] = {{20, 0, false}, {19.999, 0, true}, {0, -20, false}, {0, 19.999, true},
                 {14.15, 14.15, false}, {14.14, 14.14, true}, {-40, 0, false}};
    for (const auto& c : cases) {
        Sprite one(300, 200, image.get());
        Sprite two(300 + c.dx, 200 + c.dy, image.get());
        EXPECT_EQ(one.collides(&two), c.hit) << c.dx << ", " << c.dy;
        EXPECT_EQ(two.collides(&one), c.hit) << c.dx << ", " << c.dy;
    }
    game()->cameraX = 300;  // the camera plays no part
    Sprite one(300, 200, image.get());
    Sprite two(319.999, 200, image.get());
    EXPECT_TRUE(one.collides(&two));
}

}  // namespace
