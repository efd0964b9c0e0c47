/*
 * Measures how the graphics device really draws by rendering small test images, reading the back
 * buffer and judging single pixels. renderContents() waits for the display, zeroes the texel
 * alignment, then runs three tests in order: texel alignment, texture factor, alpha operation. The
 * last two write their flags straight into QelGraphics, while the alignment is held in bestOffset
 * until onExit() applies it. A test that cannot read the screen ends the run through bFinished.
 */
#include "media/graphics/ContextAutoConfigure.h"

#include <memory>

#include "core/objects/ClassInfo.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "media/graphics/Camera.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/QelGraphics.h"
#include "media/images/Skin.h"
#include "media/graphics/Texture.h"
#include "platform/gfx/GfxDevice.h"

QEL_REGISTER_CLASS(ContextAutoConfigure, Context, nullptr);

namespace {

constexpr const char* SECTION = "ContextAutoConfigure";
// The tests are steps of the screen's drawing and report as such.
constexpr const char* TEST_METHOD = "ContextAutoConfigure::renderContents";

u8 readBool(const char* key, bool fallback)
{
    MemoryIniFile& ini = *qel->pConfig;
    // A missing key is written with its fallback, so the option shows up in the config for
    // editing.
    if (!ini.hasKey(SECTION, key)) ini.setBool(SECTION, key, fallback);
    return ini.getBool(SECTION, key) ? 1 : 0;
}

// The alignment pattern: 33 by 33 cells 6 units apart, each shifted by a multiple of 1/16.
constexpr int CELLS = 33;
constexpr int CELL_CENTRE = 16;
constexpr float CELL_SPACING = 6.0f;
constexpr float PATTERN_EDGE = 96.0f;
// The brightest texel of the pattern lies this far right of and below the point it is drawn at.
constexpr int PATTERN_PEAK = 3;
constexpr float MIN_INTENSITY = 8.0f;

constexpr u32 OPAQUE_BLACK = 0xFF000000;
constexpr u32 OPAQUE_WHITE = 0xFFFFFFFF;
constexpr u32 FAINT_WHITE = 0x10FFFFFF;
constexpr u32 DARK_GREY = 0xFF101010;

// Runs from -1 at index 0 through 0 at index 16 to 1 at index 32, in steps of 1/16.
float cellShift(int index)
{
    return float(index - CELL_CENTRE) / 16.0f;
}

u32 red(UColor c)
{
    return (c >> 16) & 0xFF;
}

u32 green(UColor c)
{
    return (c >> 8) & 0xFF;
}

u32 blue(UColor c)
{
    return c & 0xFF;
}

UColor pixelAt(const MemoryImageFile& image, int x, int y)
{
    // Points outside the image count as black, so on a small back buffer the pattern's outer cells
    // score 0 instead of reading past the pixels.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return OPAQUE_BLACK;
    return image.pImageData[size_t(y) * size_t(image.width) + size_t(x)];
}

const char* yesNo(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

ContextAutoConfigure::ContextAutoConfigure()
{
    bAutoConfigure = readBool("bAutoConfigure", true);
    bPauseAutoConfigure = readBool("bPauseAutoConfigure", false);
    bDeleteOnExit = 1;
    // A paused run does not finish by itself after its tests, so Escape and the pointer are left
    // as they were.
    if (!bPauseAutoConfigure) {
        bEscapeCloses = 0;
        bShowPointer = 0;
    }
    // One unit is one back-buffer pixel on a 4:3 mode.
    pCamera->position = {0, 0, -float(qel->pQelGraphics->screenWidth) / 2};
    pCamera->target = {0, 0, 0};
    // The Camera constructor worked out eye and at from its own starting position; they have to be
    // renewed for this one.
    pCamera->tick(0, 0);
}

ClassInfo* ContextAutoConfigure::getClassInfo()
{
    return &classInfo;
}

// The tests use index 0 for the alignment pattern, 1 for the white image and 3 for the bluish one.
Skin* ContextAutoConfigure::skin(int index) const
{
    Texture* texture = static_cast<Texture*>(qel->pResourceManager->find("autoConfigure", true));
    return texture->skinAt(index);
}

void ContextAutoConfigure::renderContents()
{
    if (!bAutoConfigure) {
        bFinished = 1;
        return;
    }
    // The tests start on the third frame, once the display has settled.
    if (++frameCount <= 2) return;

    QelGraphics* graphics = qel->pQelGraphics;
    graphics->clear(OPAQUE_BLACK);
    // An offset still in force would be added to the shifts of the pattern and falsify the
    // measurement.
    auto& alignment = graphics->texelAlignment;
    if (alignment.x != 0 || alignment.y != 0 || alignment.z != 0) {
        // The camera takes the zero offset at its next tick; measure then.
        QEL_LOG("Zeroing texel alignment.");
        alignment = {0, 0, 0};
        return;
    }

    // The order matters: the alpha test draws with the texture factor setting the second test has
    // found. The first test to return false skips the rest, having set bFinished itself.
    if (!testTexelAlignment() || !testTextureFactor() || !testBrokenAlpha()) return;

    // While paused, the tests run again on each following frame and the screen stays open.
    if (!bPauseAutoConfigure) {
        graphics->clear(OPAQUE_BLACK);
        bFinished = 1;
    }
}

bool ContextAutoConfigure::testTexelAlignment()
{
    QelGraphics* graphics = qel->pQelGraphics;
    // Off until testTextureFactor() has measured it.
    graphics->bTFACTORSupport = 0;
    Context::renderContents();
    qelLogMethod(TEST_METHOD, "Testing texel alignment...");
    platform::GfxDevice* device = graphics->dxDevice;
    // Linear filtering blends neighbouring texels, so a cell's brightness at a fixed pixel depends
    // on its fractional shift. That is what makes the best shift visible.
    device->setTextureStageState(0, platform::StageState::MagFilter, u32(platform::TextureFilter::Linear));
    device->setTextureStageState(0, platform::StageState::MinFilter, u32(platform::TextureFilter::Linear));
    Skin* pattern = skin(0);
    for (int c = 0; c < CELLS; ++c)
        for (int r = 0; r < CELLS; ++r)
            Skin::drawAt(pattern, -PATTERN_EDGE + CELL_SPACING * float(c) + cellShift(c),
                         PATTERN_EDGE - CELL_SPACING * float(r) + cellShift(r), 0, OPAQUE_WHITE);

    bestIntensity = 0;
    std::unique_ptr<MemoryImageFile> image(grabOrAbort());
    if (!image) {
        // The same fallback as in abortWithDefaultAlignment(); grabOrAbort() has already logged
        // the failure and set bFinished.
        bestOffset = {-0.5f, 0.5f, -0.0f};
        return false;
    }
    const int halfWidth = graphics->screenWidth / 2, halfHeight = graphics->screenHeight / 2;
    for (int c = 0; c < CELLS; ++c) {
        for (int r = 0; r < CELLS; ++r) {
            // The sampled pixel leaves the cell's shift out, so that brightness tells how well the
            // shift fits. On an 800 by 600 screen the middle cell (16, 16) is read at (403, 303)
            // and cell (0, 0) at (307, 207). Image rows run downwards while world y runs up, hence
            // the subtraction for y.
            const int x = halfWidth + (-int(PATTERN_EDGE) + int(CELL_SPACING) * c) + PATTERN_PEAK;
            const int y = halfHeight - (int(PATTERN_EDGE) - int(CELL_SPACING) * r) + PATTERN_PEAK;
            const UColor p = pixelAt(*image, x, y);
            const float intensity = float(red(p) + green(p) + blue(p)) / 3.0f;
            // Strictly brighter only: ties keep the earlier cell.
            if (intensity > bestIntensity) {
                bestIntensity = intensity;
                bestOffset = {cellShift(c), cellShift(r), 0};
            }
        }
    }
    image.reset();

    // So dark a best cell means the pattern was not seen at all, and its shift would be chance.
    if (bestIntensity < MIN_INTENSITY) {
        abortWithDefaultAlignment("WARNING: could not autodetect intensity. Aborting...");
        return false;
    }
    return true;
}

bool ContextAutoConfigure::testTextureFactor()
{
    qelLogMethod(TEST_METHOD, "Testing TFACTOR...");
    QelGraphics* graphics = qel->pQelGraphics;
    // Removes the alignment pattern, which covers the centre where this test reads.
    graphics->clear(OPAQUE_BLACK);
    graphics->bTFACTORSupport = 1;
    platform::GfxDevice* device = graphics->dxDevice;
    device->setTextureStageState(0, platform::StageState::ColorArg2, u32(platform::TextureArg::TFactor));
    device->setTextureStageState(0, platform::StageState::AlphaArg2, u32(platform::TextureArg::TFactor));
    // World y of -10 and -20 lies 10 and 20 rows below the centre in the image. Over black, the
    // first draw should be dark through its alpha of 0x10 and the second through its grey; if the
    // factor is ignored, the white image shows through bright.
    Skin* white = skin(1);
    Skin::drawAt(white, 0, -10, 0, FAINT_WHITE);
    Skin::drawAt(white, 0, -20, 0, DARK_GREY);

    std::unique_ptr<MemoryImageFile> image(grabOrAbort());
    if (!image) return false;
    const int x = graphics->screenWidth / 2, y = graphics->screenHeight / 2;
    // With a working texture factor both draws come out dark.
    graphics->bTFACTORSupport = red(pixelAt(*image, x, y + 10)) < 128 && red(pixelAt(*image, x, y + 20)) < 128;
    // An unsupported factor is a valid result, so the run goes on to the next test.
    return true;
}

bool ContextAutoConfigure::testBrokenAlpha()
{
    qelLogMethod(TEST_METHOD, "Testing broken alpha...");
    QelGraphics* graphics = qel->pQelGraphics;
    // The previous test set the stage 0 arguments by hand, so the regular states are put back
    // before drawing.
    graphics->setGlobalRenderState();
    Skin::drawAt(skin(1), 0, 0, 0, OPAQUE_WHITE);
    Skin::drawAt(skin(3), 0, 0, 0, FAINT_WHITE);

    std::unique_ptr<MemoryImageFile> image(grabOrAbort());
    if (!image) return false;
    // A working alpha operation lets only a faint trace of the bluish image over the white.
    const UColor centre = pixelAt(*image, graphics->screenWidth / 2, graphics->screenHeight / 2);
    graphics->bBrokenAlphaOp = red(centre) < blue(centre);
    return true;
}

// The caller owns the image returned. On failure the run ends, but an offset measured by an
// earlier test is kept and still applied by onExit().
MemoryImageFile* ContextAutoConfigure::grabOrAbort()
{
    bool ok = false;
    MemoryImageFile* image = qel->pQelGraphics->grabBackBuffer(&ok);
    if (ok) return image;
    delete image;
    qelLogMethod(TEST_METHOD, "WARNING: could not get backbuffer. Aborting...");
    bFinished = 1;
    return nullptr;
}

void ContextAutoConfigure::abortWithDefaultAlignment(const char* warning)
{
    qelLogMethod(TEST_METHOD, "%s", warning);
    // Negated on exit: the default alignment (0.5, -0.5, 0).
    bestOffset = {-0.5f, 0.5f, -0.0f};
    bFinished = 1;
}

void ContextAutoConfigure::onExit(bool bRemoved)
{
    QelGraphics* graphics = qel->pQelGraphics;
    // The offset cancels the best shift: one of (-0.5, 0.25) becomes an alignment of (0.5, -0.25).
    // An exit without removal leaves the alignment untouched.
    if (bRemoved) {
        // Subtracted from zero, so that an offset never measured reads as 0 rather than -0.
        graphics->texelAlignment = {0.0f - bestOffset.x, 0.0f - bestOffset.y, 0.0f - bestOffset.z};
        QEL_LOG("Best intensity is %f, found at texel adjustment (%f,%f).", double(bestIntensity),
                double(graphics->texelAlignment.x), double(graphics->texelAlignment.y));
        QEL_LOG("bBrokenAlphaOp: %s", yesNo(graphics->bBrokenAlphaOp));
        QEL_LOG("bTFACTORSupport: %s", yesNo(graphics->bTFACTORSupport));
    }
    // Needed on either kind of exit, since the tests change filters and texture arguments.
    graphics->setGlobalRenderState();
}
