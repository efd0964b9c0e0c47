// Pixels read back from the device: texel alignment, filters, blending, alpha test and the
// texture-stage operations the engine uses.
#include "DeviceFixture.h"

#include <algorithm>

#include "platform/gfx/GlHeaders.h"

using platform::Blend;
using platform::Compare;
using platform::RenderState;
using platform::StageState;
using platform::TextureArg;
using platform::TextureFilter;
using platform::TextureOp;

namespace {
// Four texels of distinct colours, one row.
const std::vector<u32> kRow = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
}  // namespace

class DevicePixelTest : public DeviceFixture {};

TEST_F(DevicePixelTest, texelsLandOnPixelsHalfAPixelUpLeftOfWholeCoordinates)
{
    for (TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear}) {
        device->clear(0xFF000000);
        stage(StageState::MagFilter, u32(filter));
        stage(StageState::MinFilter, u32(filter));
        auto* t = makeTexture(4, 1, kRow);
        // Pixel centres sit on whole coordinates: a quad from 9.5 to 13.5 covers pixels 10..13
        // and samples each texel at its centre.
        drawQuad(t, 9.5f, 19.5f, 13.5f, 20.5f);
        auto px = readBack();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(px[20 * W + 10 + i], kRow[size_t(i)]) << "filter " << int(filter) << " texel " << i;
        EXPECT_EQ(px[20 * W + 9], 0xFF000000u);
        EXPECT_EQ(px[20 * W + 14], 0xFF000000u);
    }
}

TEST_F(DevicePixelTest, linearFilterAtWholeCoordinatesBlendsNeighbouringTexels)
{
    stage(StageState::MagFilter, u32(TextureFilter::Linear));
    stage(StageState::MinFilter, u32(TextureFilter::Linear));
    auto* t = makeTexture(4, 1, kRow);
    device->clear(0xFF000000);
    drawQuad(t, 10.0f, 20.0f, 14.0f, 21.0f);
    // Pixel 11's centre lies on the border of texels 0 and 1: half red, half green.
    u32 c = pixel(11, 20);
    EXPECT_NEAR(red(c), 128, 1);
    EXPECT_NEAR(green(c), 128, 1);
    EXPECT_EQ(blue(c), 0);
}

TEST_F(DevicePixelTest, pointFilterAtWholeCoordinatesShowsEveryTexelOnce)
{
    auto* t = makeTexture(4, 1, kRow);
    device->clear(0xFF000000);
    drawQuad(t, 10.0f, 20.0f, 14.0f, 21.0f);
    // Sampling on texel borders may pick either side, but the quad still covers pixels 10..13.
    auto px = readBack();
    EXPECT_EQ(px[20 * W + 9], 0xFF000000u);
    EXPECT_NE(px[20 * W + 10], 0xFF000000u);
    EXPECT_NE(px[20 * W + 13], 0xFF000000u);
    EXPECT_EQ(px[20 * W + 14], 0xFF000000u);
}

TEST_F(DevicePixelTest, alphaBlendingMixesSourceOverDestination)
{
    device->clear(0xFFFF0000);
    state(RenderState::AlphaBlendEnable, 1);
    state(RenderState::SrcBlend, u32(Blend::SrcAlpha));
    state(RenderState::DestBlend, u32(Blend::InvSrcAlpha));
    stage(StageState::AlphaOp, u32(TextureOp::Modulate));
    stage(StageState::AlphaArg2, u32(TextureArg::Diffuse));
    auto* white = makeTexture(1, 1, {0xFFFFFFFF});
    drawQuad(white, 0, 0, 8, 8, 0x40FFFFFF);
    u32 c = pixel(4, 4);
    // 0x40 / 255 of white over red.
    EXPECT_EQ(red(c), 255);
    EXPECT_NEAR(green(c), 64, 1);
    EXPECT_NEAR(blue(c), 64, 1);
}

TEST_F(DevicePixelTest, alphaTestDropsTransparentTexels)
{
    device->clear(0xFF0000FF);
    state(RenderState::AlphaTestEnable, 1);
    state(RenderState::AlphaRef, 0);
    state(RenderState::AlphaFunc, u32(Compare::Greater));
    // Blending stays off: only the test keeps the transparent texel out.
    auto* t = makeTexture(2, 1, {0x00FF0000, 0x01FF0000});
    drawQuad(t, 9.5f, 9.5f, 11.5f, 10.5f);
    auto px = readBack();
    EXPECT_EQ(px[10 * W + 10], 0xFF0000FFu);
    EXPECT_EQ(red(px[10 * W + 11]), 255);
}

TEST_F(DevicePixelTest, stageOperationsTakeTheirArguments)
{
    struct Case {
        const char* name;
        TextureOp colorOp;
        TextureArg arg2;
        u32 textureColor, vertexColor, factor, expected;
    };
    const Case cases[] = {
        {"modulate diffuse", TextureOp::Modulate, TextureArg::Diffuse, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF0000, 0xFF00FF00},
        {"modulate factor", TextureOp::Modulate, TextureArg::TFactor, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF0000},
        {"select texture", TextureOp::SelectArg1, TextureArg::TFactor, 0xFF123456, 0xFF00FFFF, 0xFFFF0000, 0xFF123456},
        {"select factor", TextureOp::SelectArg2, TextureArg::TFactor, 0xFF123456, 0xFF00FFFF, 0xFF00FF00, 0xFF00FF00},
        {"select diffuse", TextureOp::SelectArg2, TextureArg::Diffuse, 0xFF123456, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        device->clear(0xFF000000);
        stage(StageState::ColorOp, u32(c.colorOp));
        stage(StageState::ColorArg1, u32(TextureArg::Texture));
        stage(StageState::ColorArg2, u32(c.arg2));
        state(RenderState::TextureFactor, c.factor);
        auto* t = makeTexture(1, 1, {c.textureColor});
        drawQuad(t, 0, 0, 4, 4, c.vertexColor);
        EXPECT_EQ(pixel(2, 2), c.expected) << c.name;
    }
}

TEST_F(DevicePixelTest, captureSelectsWhiteAndKeepsTextureAlphaInTheColour)
{
    // The screenshot's capture pass: colour = opaque white factor, alpha = texture alpha,
    // blended over black, so red carries the coverage.
    device->clear(0xFF000000);
    state(RenderState::AlphaBlendEnable, 1);
    state(RenderState::SrcBlend, u32(Blend::SrcAlpha));
    state(RenderState::DestBlend, u32(Blend::InvSrcAlpha));
    stage(StageState::ColorOp, u32(TextureOp::SelectArg2));
    stage(StageState::ColorArg2, u32(TextureArg::TFactor));
    stage(StageState::AlphaOp, u32(TextureOp::Modulate));
    stage(StageState::AlphaArg2, u32(TextureArg::TFactor));
    state(RenderState::TextureFactor, 0xFFFFFFFF);
    auto* t = makeTexture(2, 1, {0x80123456, 0xFF654321});
    drawQuad(t, 9.5f, 9.5f, 11.5f, 10.5f, 0xFF000000);
    auto px = readBack();
    EXPECT_NEAR(red(px[10 * W + 10]), 128, 1);
    EXPECT_EQ(red(px[10 * W + 11]), 255);
    EXPECT_EQ(green(px[10 * W + 11]), 255);
}

TEST_F(DevicePixelTest, untexturedDrawShowsTheVertexColour)
{
    device->clear(0xFF000000);
    drawQuad(nullptr, 0, 0, 4, 4, 0xFF336699);
    EXPECT_EQ(pixel(1, 1), 0xFF336699u);
}

TEST_F(DevicePixelTest, windowAndFramebufferTargetsGiveTheSamePixels)
{
    // Edges on pixel centres (fill rule), half-texel sampling, blending, both windings under
    // culling, strips, fans, lines and points: one scene drawn into each target.
    auto* t = makeTexture(4, 1, kRow);
    auto drawScene = [&] {
        device->clear(0xFF202020);
        state(RenderState::CullMode, u32(platform::Cull::None));
        stage(StageState::MagFilter, u32(TextureFilter::Linear));
        stage(StageState::MinFilter, u32(TextureFilter::Linear));
        drawQuad(t, 3.0f, 4.0f, 13.0f, 9.0f);
        drawQuad(t, 20.25f, 3.5f, 27.75f, 11.5f);
        state(RenderState::AlphaBlendEnable, 1);
        state(RenderState::SrcBlend, u32(Blend::SrcAlpha));
        state(RenderState::DestBlend, u32(Blend::InvSrcAlpha));
        stage(StageState::AlphaOp, u32(TextureOp::Modulate));
        stage(StageState::AlphaArg2, u32(TextureArg::Diffuse));
        drawQuad(t, 8.0f, 6.0f, 30.0f, 20.0f, 0x80FF8040);
        state(RenderState::CullMode, u32(platform::Cull::Ccw));
        const TestVertex shapes[] = {
            // Two triangles of opposite winding: culling keeps one of them.
            {34, 2, 0.5f, 0xFFFF0000, 0, 0}, {44, 2, 0.5f, 0xFFFF0000, 1, 0}, {34, 12, 0.5f, 0xFFFF0000, 0, 1},
            {46, 2, 0.5f, 0xFF00FF00, 0, 0}, {46, 12, 0.5f, 0xFF00FF00, 0, 1}, {56, 2, 0.5f, 0xFF00FF00, 1, 0},
            // A fan and a strip with shared corners.
            {10, 30, 0.5f, 0xFF0000FF, 0, 0}, {2, 24, 0.5f, 0xFFFFFF00, 0, 0}, {18, 24, 0.5f, 0xFFFF00FF, 1, 0},
            {18, 40, 0.5f, 0xFF00FFFF, 1, 1}, {2, 40, 0.5f, 0xFFFFFFFF, 0, 1},
            {24, 24, 0.5f, 0xFF808080, 0, 0}, {36, 24, 0.5f, 0xFF8000FF, 1, 0}, {24, 33.5f, 0.5f, 0xFF00FF80, 0, 1},
            {36, 33.5f, 0.5f, 0xFFFF8000, 1, 1}, {24, 43, 0.5f, 0xFF0080FF, 0, 0}, {36, 43, 0.5f, 0xFF80FF00, 1, 0},
            // Lines and points, untextured.
            {40, 20, 0.5f, 0xFFFFFFFF, 0, 0}, {62, 30, 0.5f, 0xFFFFFFFF, 0, 0}, {40, 40, 0.5f, 0xFFFF0000, 0, 0},
            {50, 44, 0.5f, 0xFF00FF00, 0, 0}, {60, 45, 0.5f, 0xFF0000FF, 0, 0},
        };
        ASSERT_TRUE(platform::succeeded(
            device->createVertexBuffer(sizeof shapes, platform::FVF_XYZ_DIFFUSE_TEX1, vertexBuffer)));
        u8* bits = nullptr;
        ASSERT_TRUE(platform::succeeded(vertexBuffer->lock(0, 0, bits)));
        std::memcpy(bits, shapes, sizeof shapes);
        vertexBuffer->unlock();
        device->setStreamSource(vertexBuffer.get(), sizeof(TestVertex));
        device->setTexture(0, t);
        EXPECT_TRUE(platform::succeeded(device->drawPrimitive(platform::PrimitiveType::TriangleList, 0, 2)));
        EXPECT_TRUE(platform::succeeded(device->drawPrimitive(platform::PrimitiveType::TriangleFan, 6, 3)));
        EXPECT_TRUE(platform::succeeded(device->drawPrimitive(platform::PrimitiveType::TriangleStrip, 11, 4)));
        device->setTexture(0, nullptr);
        EXPECT_TRUE(platform::succeeded(device->drawPrimitive(platform::PrimitiveType::LineStrip, 17, 2)));
        EXPECT_TRUE(platform::succeeded(device->drawPrimitive(platform::PrimitiveType::PointList, 19, 3)));
    };
    ASSERT_TRUE(device->drawsToWindow());
    drawScene();
    const auto inWindow = readBack();

    // A window of another size than the back buffer makes the device draw through its framebuffer.
    device->endScene();
    SDL_SetWindowSize(window, W + 16, H + 12);
    ASSERT_EQ(device->reset(windowedParams(W, H)), platform::GfxResult::Ok);
    ASSERT_FALSE(device->drawsToWindow());
    usePixelProjection();
    device->beginScene();
    drawScene();
    const auto inFramebuffer = readBack();
    ASSERT_EQ(inWindow.size(), inFramebuffer.size());
    for (size_t i = 0; i < inWindow.size(); ++i)
        ASSERT_EQ(inWindow[i], inFramebuffer[i]) << "pixel " << i % W << ", " << i / W;
    // Triangles clockwise on screen are the front ones; every other shape was drawn.
    EXPECT_NE(inWindow[7 * W + 38], 0xFF202020u);
    EXPECT_EQ(inWindow[7 * W + 49], 0xFF202020u);
    EXPECT_NE(inWindow[28 * W + 10], 0xFF202020u);
    EXPECT_NE(inWindow[30 * W + 30], 0xFF202020u);
    EXPECT_EQ(inWindow[44 * W + 50], 0xFF00FF00u);
}

TEST_F(DevicePixelTest, aCopyAfterAPresentGivesTheLastFrameOrNothing)
{
    // Straight into the window, a swap leaves its back buffer undefined until the next drawing.
    device->junkAfterSwapForTests(true);
    ASSERT_TRUE(device->drawsToWindow());
    device->clear(0xFF336699);
    device->endScene();
    ASSERT_EQ(device->present(), platform::GfxResult::Ok);
    std::vector<u32> px(W * H);
    EXPECT_EQ(device->copyBackBuffer(px.data(), W * 4), platform::GfxResult::NotAvailable);
    device->beginScene();
    drawQuad(nullptr, 0, 0, 4, 4, 0xFF00FF00);
    EXPECT_EQ(pixel(1, 1), 0xFF00FF00u);

    // The framebuffer object keeps the last frame.
    device->endScene();
    SDL_SetWindowSize(window, W + 16, H + 12);
    ASSERT_EQ(device->reset(windowedParams(W, H)), platform::GfxResult::Ok);
    ASSERT_FALSE(device->drawsToWindow());
    device->clear(0xFF336699);
    ASSERT_EQ(device->present(), platform::GfxResult::Ok);
    EXPECT_EQ(pixel(1, 1), 0xFF336699u);
    device->junkAfterSwapForTests(false);
    device->beginScene();
}

TEST_F(DevicePixelTest, aClickOnABarredFullScreenPictureLandsWhereThePictureShowsIt)
{
    // A back buffer of another shape than the full-screen window is shown scaled between bars.
    constexpr u32 BW = 40, BH = 20;
    device->endScene();
    platform::PresentParameters full = windowedParams(BW, BH);
    full.windowed = false;
    ASSERT_EQ(device->reset(full), platform::GfxResult::Ok);
    ASSERT_FALSE(device->drawsToWindow());
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_NE(i64(w) * BH, i64(h) * BW) << "the window has the back buffer's shape";
    device->beginScene();
    usePixelProjection();
    device->clear(0xFF000000);
    // The picture's bottom right corner, from (30, 15); the projection spans W by H.
    drawQuad(nullptr, 30.0f * W / BW, 15.0f * H / BH, float(W), float(H), 0xFF00FF00);
    device->endScene();
    ASSERT_EQ(device->present(), platform::GfxResult::Ok);
    // The offscreen window keeps what was presented: read its own framebuffer.
    std::vector<u32> shown(size_t(w) * size_t(h));
    GLint drawn = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, shown.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(drawn));
    // Where the quad shows on the window (whose rows count from the bottom): a click on its top
    // left corner is a click on the back buffer's (30, 15), and back.
    i32 left = w, top = h;
    for (i32 y = 0; y < h; ++y)
        for (i32 x = 0; x < w; ++x)
            if (shown[size_t(y) * size_t(w) + size_t(x)] == 0xFF00FF00u)
                left = std::min(left, x), top = std::min(top, h - 1 - y);
    ASSERT_LT(left, w) << "the quad is not on the window";
    float x = float(left) + 0.5f, y = float(top) + 0.5f;
    device->windowPointToBackBuffer(x, y);
    EXPECT_NEAR(x, 30.0f, 1.0f);
    EXPECT_NEAR(y, 15.0f, 1.0f);
    device->backBufferPointToWindow(x, y);
    EXPECT_NEAR(x, float(left) + 0.5f, 0.01f);
    EXPECT_NEAR(y, float(top) + 0.5f, 0.01f);

    device->reset(windowedParams(W, H));
    device->beginScene();
}
