// Presentation through the engine: loss and reset through mode 1, settings changes, screenshots.
#include <fstream>
#include <iterator>

#include "EngineFixture.h"
#include "media/images/BmpCodec.h"
#include "media/graphics/Camera.h"
#include "media/images/MemoryImageFile.h"
#include "media/images/Skin.h"
#include "media/images/TgaCodec.h"

// The tests change the device or the settings between frames and let engine.runFrames() carry the
// change through. They then read the outcome from qelMode, bResetPending, the device's own state
// and the log.
class PresentationTest : public EngineFixture {};

TEST_F(PresentationTest, forcedLossGoesThroughModeOneAndBack)
{
    engine.runFrames(2);
    ASSERT_EQ(qel->qelMode, MODE_OK);
    graphics().dxDevice->holdDeviceLossForTests(true);
    engine.runFrames(1);
    EXPECT_EQ(qel->qelMode, MODE_DEVICELOST);
    engine.runFrames(3);  // still lost: every frame sleeps and waits
    EXPECT_EQ(qel->qelMode, MODE_DEVICELOST);
    graphics().dxDevice->holdDeviceLossForTests(false);
    // Recovery takes two frames: the first one after the release ends in MODE_PAUSED, and the next
    // returns to MODE_OK.
    engine.runFrames(1);
    EXPECT_EQ(qel->qelMode, MODE_PAUSED);
    engine.runFrames(1);
    EXPECT_EQ(qel->qelMode, MODE_OK);
    EXPECT_NE(engine.log().find("dxDevice->Reset() returned D3D_OK."), std::string::npos);
    // The reset set the fixed state again.
    EXPECT_EQ(graphics().dxDevice->getRenderState(platform::RenderState::AlphaTestEnable), 1u);
}

TEST_F(PresentationTest, onlyModeSizeOrVSyncChangesAskForAReset)
{
    // The fixture's configuration turned the bilinear filter off. This call turns it on, and the
    // stage state follows at once, without a reset.
    graphics().changePresentationParameters(true, 640, 480, false, false);
    EXPECT_EQ(qel->bResetPending, 0);
    EXPECT_EQ(graphics().bBilinearFilter, 1);
    EXPECT_EQ(graphics().dxDevice->getTextureStageState(platform::StageState::MagFilter),
              u32(platform::TextureFilter::Linear));
    // Differs from the previous call in the last argument alone, and that is enough to ask for a
    // reset.
    graphics().changePresentationParameters(true, 640, 480, false, true);
    EXPECT_EQ(qel->bResetPending, 1);
    // Cleared by hand, since no frame has run to deal with it; otherwise the next check could not
    // tell an old request from a new one.
    qel->bResetPending = 0;
    // 700 by 500 is not a window size: the choice gives 640 by 480, which is no change.
    graphics().changePresentationParameters(true, 700, 500, false, true);
    EXPECT_EQ(qel->bResetPending, 0);
    graphics().changePresentationParameters(true, 800, 600, false, true);
    EXPECT_EQ(qel->bResetPending, 1);
    // The requested size shows here at once; the device's back buffer is looked at after the
    // frames that carry out the reset.
    EXPECT_EQ(graphics().screenWidth, 800);
    engine.runFrames(3);
    EXPECT_EQ(graphics().dxDevice->presentParameters().backBufferWidth, 800u);
    EXPECT_NE(engine.log().find("Restarting to apply configuration."), std::string::npos);
}

namespace {

// Binary mode keeps the image bytes unchanged. A file that cannot be opened gives an empty vector.
std::vector<u8> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(PresentationTest, screenshotsKeepTheFrameAndRebuildItsAlpha)
{
    Camera camera;
    Texture* white = solidTexture(16, 16, 0xFFFFFFFF);
    // The same drawing makes the visible frame and is passed to saveScreenshot(), which can repeat
    // it to find the coverage. Were the two to differ, the rebuilt alpha would not match the
    // colours.
    auto drawScene = [&] {
        camera.render();
        Skin::drawAt(white->skins[0], -100, 0, 0, 0xFFFFFFFF);
        Skin::drawAt(white->skins[0], 100, 0, 0, 0x80FF0000);
    };
    // The clear colour has an alpha of 255, so the alpha of 0 expected in the TGA's empty corner
    // cannot have been copied from the frame.
    graphics().clear(0xFF000040);
    graphics().dxDevice->beginScene();
    drawScene();
    graphics().dxDevice->endScene();

    const std::string folder = engine.userFolder().string() + "/";
    graphics().saveScreenshot(folder + "shot.bmp", drawScene);
    graphics().saveScreenshot(folder + "shot.tga", drawScene);

    DecodedImage bmp, tga;
    auto bmpBytes = readBytes(folder + "shot.bmp"), tgaBytes = readBytes(folder + "shot.tga");
    // The decoders' result converts to false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(BmpCodec::decode(bmpBytes.data(), bmpBytes.size(), bmp));
    ASSERT_FALSE(TgaCodec::decode(tgaBytes.data(), tgaBytes.size(), tga));
    ASSERT_EQ(bmp.width, 640);
    ASSERT_EQ(tga.height, 480);
    auto at = [](const DecodedImage& im, int x, int y) { return im.pixels[size_t(y) * 640 + x]; };
    // World (x, y) is pixel (320 + x, 240 - y); the quads cover 8 pixels either side.
    EXPECT_EQ(at(bmp, 220, 240) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(at(bmp, 5, 5) & 0xFFFFFF, 0x000040u);
    u32 half = at(bmp, 420, 240);
    // Red at an alpha of 0x80 over a background without red: 255 * 128 / 255 = 128.
    EXPECT_NEAR(int((half >> 16) & 0xFF), 128, 1);

    EXPECT_EQ(at(tga, 220, 240), 0xFFFFFFFFu);  // opaque: alpha 255, colour kept
    EXPECT_EQ(at(tga, 5, 5), 0x00000040u);      // nothing drawn: alpha 0, colour kept
    u32 blended = at(tga, 420, 240);
    EXPECT_NEAR(int(blended >> 24), 128, 1);
    EXPECT_NEAR(int((blended >> 16) & 0xFF), 255, 1);  // 128 divided by an alpha of 128/255, truncated
    // The capture pass is left in the back buffer: white coverage over black.
    MemoryImageFile* after = graphics().grabBackBuffer();
    EXPECT_EQ(after->pImageData[240 * 640 + 220], 0xFFFFFFFFu);
    EXPECT_EQ(after->pImageData[5 * 640 + 5], 0xFF000000u);
    delete after;
}

TEST_F(PresentationTest, aFailedGrabGivesABlackImage)
{
    graphics().dxDevice->holdDeviceLossForTests(true);
    // Starts as true, so that false can only come from the call. An image is returned even when
    // the grab fails.
    bool ok = true;
    std::unique_ptr<MemoryImageFile> image(graphics().grabBackBuffer(&ok));
    EXPECT_FALSE(ok);
    // Steps of 997 sample 309 of the 307200 pixels, moving to other columns from row to row. The
    // filler is opaque black, not 0.
    for (int i = 0; i < 640 * 480; i += 997) ASSERT_EQ(image->pImageData[i], 0xFF000000u);
    graphics().dxDevice->holdDeviceLossForTests(false);
}
