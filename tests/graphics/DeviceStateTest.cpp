// Device behaviour without pixels: draw ranges, locks, loss and reset.
#include "DeviceFixture.h"

using platform::GfxResult;
using platform::PrimitiveType;

// The tests drive the device that DeviceFixture supplies and compare result codes, plus a few
// texels and pixels. A scene is already open when a test body starts: the draws below succeed
// without beginScene(), and a test that needs the scene closed ends it itself.
class DeviceStateTest : public DeviceFixture {};

TEST_F(DeviceStateTest, drawsAreCheckedAgainstTheBuffer)
{
    std::unique_ptr<platform::GfxVertexBuffer> vb;
    // Room for seven vertices of 24 bytes: 12 for the position, 4 for the diffuse colour and 8 for
    // one pair of texture coordinates.
    ASSERT_EQ(device->createVertexBuffer(7 * 24, platform::FVF_XYZ_DIFFUSE_TEX1, vb), GfxResult::Ok);
    device->setStreamSource(vb.get(), 24);
    struct Case {
        PrimitiveType type;
        u32 start, count;
        GfxResult expected;
    };
    // Lists need 1, 2 or 3 vertices per primitive, a line strip count + 1, a triangle strip or fan
    // count + 2. Three strip triangles from vertex 2 use vertices 2 to 6 and just fit; from vertex
    // 3 they would need an eighth. A count of 0 is refused too. The start of 0xFFFFFFFF guards the
    // range sum: with 3 added it wraps to 2 in 32 bits, which would look like a valid end.
    const Case cases[] = {
        {PrimitiveType::PointList, 0, 7, GfxResult::Ok},      {PrimitiveType::PointList, 1, 7, GfxResult::InvalidCall},
        {PrimitiveType::LineList, 0, 3, GfxResult::Ok},       {PrimitiveType::LineList, 0, 4, GfxResult::InvalidCall},
        {PrimitiveType::LineStrip, 0, 6, GfxResult::Ok},      {PrimitiveType::LineStrip, 1, 6, GfxResult::InvalidCall},
        {PrimitiveType::TriangleList, 0, 2, GfxResult::Ok},   {PrimitiveType::TriangleList, 2, 2, GfxResult::InvalidCall},
        {PrimitiveType::TriangleStrip, 2, 3, GfxResult::Ok},  {PrimitiveType::TriangleStrip, 3, 3, GfxResult::InvalidCall},
        {PrimitiveType::TriangleFan, 0, 5, GfxResult::Ok},    {PrimitiveType::TriangleFan, 0, 0, GfxResult::InvalidCall},
        {PrimitiveType::TriangleList, 0xFFFFFFFF, 1, GfxResult::InvalidCall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device->drawPrimitive(c.type, c.start, c.count), c.expected)
            << int(c.type) << " " << c.start << " " << c.count;
    device->endScene();
    // This range fits the buffer, so the refusal comes from the scene being closed.
    EXPECT_EQ(device->drawPrimitive(PrimitiveType::PointList, 0, 1), GfxResult::InvalidCall);
}

TEST_F(DeviceStateTest, texturesAreRoundedToPowersOfTwoWithinTheMaximum)
{
    std::unique_ptr<platform::GfxTexture> t;
    // 300 goes up to the next power of two, 512, while 5000 is held at the device's maximum.
    ASSERT_EQ(device->createTexture(300, 5000, t), GfxResult::Ok);
    EXPECT_EQ(t->levelDesc().width, 512u);
    EXPECT_EQ(t->levelDesc().height, platform::GfxDevice::maxTextureSize());
    EXPECT_EQ(device->createTexture(0, 4, t), GfxResult::InvalidCall);
}

TEST_F(DeviceStateTest, locksStayInsideTheTexture)
{
    std::unique_ptr<platform::GfxTexture> t;
    ASSERT_EQ(device->createTexture(4, 4, t), GfxResult::Ok);
    platform::LockedRect lr;
    // Rectangles are left, top, right, bottom, with right and bottom exclusive: a right of 5
    // passes the width of 4, while a bottom of 4 is still allowed.
    platform::PixelRect outside{2, 2, 5, 4};
    EXPECT_EQ(t->lockRect(lr, &outside), GfxResult::InvalidCall);
    platform::PixelRect inside{1, 2, 3, 4};
    ASSERT_EQ(t->lockRect(lr, &inside), GfxResult::Ok);
    // The refused second lock must leave the first one intact, since lr is written through and
    // unlocked after it.
    EXPECT_EQ(t->lockRect(lr, nullptr), GfxResult::InvalidCall);  // already locked
    static_cast<u32*>(lr.bits)[0] = 0xFFABCDEF;
    EXPECT_EQ(t->unlockRect(), GfxResult::Ok);
    // The lock began at texel (1, 2), so its first texel is index 2 * 4 + 1 = 9 of the whole
    // level.
    EXPECT_EQ(t->pixels()[2 * 4 + 1], 0xFFABCDEFu);
    const u32 src[2] = {1, 2};
    // Two texels placed at x = 3 would end at 5, past the width of 4.
    EXPECT_EQ(t->copyFromMemory(src, 8, {0, 0, 2, 1}, 3, 0), GfxResult::InvalidCall);
}

TEST_F(DeviceStateTest, copiesGoStraightToTheTextureAndALockStartsFromItsPixels)
{
    auto* t = makeTexture(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(t->keepsPixels());
    platform::LockedRect lr;
    // Covers texels (1, 1) and (2, 1), indices 5 and 6, which hold 6 and 7. The write to the
    // second one therefore replaces the 7.
    platform::PixelRect middle{1, 1, 3, 2};
    ASSERT_EQ(t->lockRect(lr, &middle), GfxResult::Ok);
    EXPECT_EQ(static_cast<u32*>(lr.bits)[0], 6u);
    static_cast<u32*>(lr.bits)[1] = 0xFFABCDEF;
    ASSERT_EQ(t->unlockRect(), GfxResult::Ok);
    const u32 more[2] = {9, 10};
    // Copying after the unlock shows that the two kinds of write add up: this one replaces the
    // first two texels and must not bring back the old value under the locked one.
    ASSERT_EQ(t->copyFromMemory(more, 8, {0, 0, 2, 1}, 0, 0), GfxResult::Ok);
    const std::vector<u32> expected = {9, 10, 3, 4, 5, 6, 0xFFABCDEF, 8};
    EXPECT_EQ(std::vector<u32>(t->pixels(), t->pixels() + 8), expected);
    // What is drawn is what the copy holds: the locked texel lands on its pixel.
    device->clear(0xFF000000);
    drawQuad(t, 0.0f, 0.0f, 4.0f, 2.0f);
    EXPECT_EQ(pixel(2, 1), 0xFFABCDEFu);
}

TEST_F(DeviceStateTest, lossLastsUntilReleasedAndEndsWithAResetToInitialStates)
{
    device->endScene();
    // Set away from its initial 0, so that the value read after the reset shows whether the states
    // were put back.
    device->setRenderState(platform::RenderState::AlphaBlendEnable, 1);
    EXPECT_EQ(device->testCooperativeLevel(), GfxResult::Ok);
    // While the loss is held even reset() fails. Releasing it does not restore the device: it
    // moves to DeviceNotReset, and a successful reset() is what brings it back to Ok.
    device->holdDeviceLossForTests(true);
    EXPECT_EQ(device->testCooperativeLevel(), GfxResult::DeviceLost);
    EXPECT_EQ(device->finishFrame(), GfxResult::DeviceLost);
    EXPECT_EQ(device->present(), GfxResult::DeviceLost);
    EXPECT_EQ(device->reset(windowedParams(W, H)), GfxResult::DeviceLost);
    std::vector<u32> px(W * H);
    EXPECT_EQ(device->copyBackBuffer(px.data(), W * 4), GfxResult::DeviceLost);
    device->holdDeviceLossForTests(false);
    EXPECT_EQ(device->testCooperativeLevel(), GfxResult::DeviceNotReset);
    EXPECT_EQ(device->reset(windowedParams(32, 24)), GfxResult::Ok);
    EXPECT_EQ(device->testCooperativeLevel(), GfxResult::Ok);
    EXPECT_EQ(device->getRenderState(platform::RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(device->presentParameters().backBufferWidth, 32u);
    EXPECT_EQ(device->finishFrame(), GfxResult::Ok);
    EXPECT_EQ(device->present(), GfxResult::Ok);
}

TEST(GfxResultName, namesEveryResult)
{
    EXPECT_STREQ(platform::gfxResultName(GfxResult::Ok), "D3D_OK");
    EXPECT_STREQ(platform::gfxResultName(GfxResult::DeviceNotReset), "D3DERR_DEVICENOTRESET");
    // A value outside the enumeration still gets a printable string.
    EXPECT_STREQ(platform::gfxResultName(GfxResult(12345)), "Unknown");
}
