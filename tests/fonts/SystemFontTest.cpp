// The debug text font: its pictures on the back buffer, the device state it leaves alone, and its
// font object following the device through a loss.
#include <cstring>
#include <memory>

#include "FontFixture.h"
#include "media/text/FontGDI.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxFont.h"
#include "platform/gfx/SystemFontGlyphs.h"

namespace {

class SystemFontTest : public FontFixture {
protected:
    std::vector<u32> drawnText(i32 x, i32 y, const char* text)
    {
        graphics().clear(0xFF000000);
        qel->pFontGDI->drawText(x, y, "%s", text);
        std::unique_ptr<MemoryImageFile> shot(graphics().grabBackBuffer());
        return std::vector<u32>(shot->pImageData, shot->pImageData + 640 * 480);
    }

    // Expects the byte's picture in opaque white with its cell's top-left corner at (x, y).
    static void expectPicture(const std::vector<u32>& pixels, u8 code, int x, int y)
    {
        const u8* rows = platform::systemFontGlyph(code);
        int wrong = 0;
        for (int row = 0; row < platform::GfxFont::CELL_HEIGHT; ++row)
            for (int column = 0; column < platform::GfxFont::CELL_WIDTH; ++column) {
                const int pictureRow = row - 2;
                const bool ink = pictureRow >= 0 && pictureRow < platform::SYSTEM_GLYPH_ROWS &&
                                 column < platform::SYSTEM_GLYPH_COLUMNS && (rows[pictureRow] & (0x10 >> column));
                if (at(pixels, x + column, y + row) != (ink ? 0xFFFFFFFFu : 0xFF000000u)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "'" << char(code) << "' at " << x << "," << y;
    }
};

TEST_F(SystemFontTest, textIsDrawnInWhiteCellsFromItsTopLeftCorner)
{
    ASSERT_NE(qel->pFontGDI, nullptr);
    const std::vector<u32> pixels = drawnText(10, 20, "Hi %\nq\xE9");
    expectPicture(pixels, 'H', 10, 20);
    expectPicture(pixels, 'i', 16, 20);
    expectPicture(pixels, '%', 28, 20);   // after a blank cell
    expectPicture(pixels, 'q', 10, 32);   // the next line, descender included
    expectPicture(pixels, 0x7F, 16, 32);  // a byte without a picture: the box
    EXPECT_EQ(litBox(pixels), (Box{10, 22, 32, 42}));
}

TEST_F(SystemFontTest, drawingLeavesTheDeviceStateAsItFoundIt)
{
    platform::GfxDevice& device = *graphics().dxDevice;
    Matrix projection, view;
    device.getTransform(platform::TransformKind::Projection, projection);
    device.getTransform(platform::TransformKind::View, view);
    const u32 alphaTest = device.getRenderState(platform::RenderState::AlphaTestEnable);
    const u32 colorArg2 = device.getTextureStageState(platform::StageState::ColorArg2);
    device.setTextureStageState(0, platform::StageState::ColorOp, u32(platform::TextureOp::SelectArg2));

    drawnText(0, 0, "state");
    Matrix after;
    device.getTransform(platform::TransformKind::Projection, after);
    EXPECT_EQ(std::memcmp(&after, &projection, sizeof after), 0);
    device.getTransform(platform::TransformKind::View, after);
    EXPECT_EQ(std::memcmp(&after, &view, sizeof after), 0);
    EXPECT_EQ(device.getRenderState(platform::RenderState::AlphaTestEnable), alphaTest);
    EXPECT_EQ(device.getTextureStageState(platform::StageState::ColorArg2), colorArg2);
    EXPECT_EQ(device.getTextureStageState(platform::StageState::ColorOp), u32(platform::TextureOp::SelectArg2));

    // Inside a scene of the caller's the text joins it.
    device.beginScene();
    qel->pFontGDI->drawText(0, 0, "%d", 7);
    EXPECT_EQ(device.endScene(), platform::GfxResult::Ok);
}

TEST_F(SystemFontTest, theFontObjectIsRebuiltAfterADeviceLossAndOnlyThen)
{
    FontGDI& font = *qel->pFontGDI;
    platform::GfxFont* before = font.dxFont;
    font.onQELmodeChange(3, 2);
    font.onQELmodeChange(2, 3);
    EXPECT_EQ(font.dxFont, before);  // deactivation and activation leave it alone

    qel->changeQELmode(MODE_DEVICELOST);
    EXPECT_EQ(font.dxFont, nullptr);
    font.drawText(0, 0, "lost");  // nothing to draw with, nothing drawn
    qel->changeQELmode(MODE_OK);
    ASSERT_NE(font.dxFont, nullptr);
    expectPicture(drawnText(100, 100, "A"), 'A', 100, 100);
}

}  // namespace
