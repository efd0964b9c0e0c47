// The display-mode choice over fake adapters, the format names, and where full screen shows the picture.
#include <gtest/gtest.h>

#include "FakeAdapter.h"
#include "media/graphics/DisplayModeChooser.h"
#include "media/graphics/QelGraphics.h"
#include "platform/gfx/PictureArea.h"

using platform::DisplayMode;
using platform::Format;

namespace {
constexpr Format X8 = Format::X8R8G8B8;
constexpr Format R565 = Format::R5G6B5;
}  // namespace

// Each row builds its own adapter, runs the chooser on a request and compares the four values it
// leaves behind.
TEST(ModeChoice, picksTheModeOfTheChosenFormatThatFitsTheRequest)
{
    struct Case {
        const char* name;
        std::vector<DisplayMode> modes;
        DisplayMode desktop;
        bool fullScreen;
        i32 width, height;
        bool expectedFullScreen;
        i32 expectedWidth, expectedHeight;
        Format expectedFormat;
    };
    // Two desktop shapes: 1024 by 768 is 4:3, while 1280 by 1024 is 5:4 and so cannot be filled by
    // a 4:3 picture.
    const DisplayMode desk1024{1024, 768, 60, X8}, desk1280{1280, 1024, 60, X8};
    const std::vector<DisplayMode> three = {{640, 480, 60, X8}, {800, 600, 60, X8}, {1024, 768, 60, X8}};
    // In full screen a request above the list gets the largest fitting mode, and 320 by 200 gets
    // 640 by 480 although 640 by 400 is listed too. Without a usable format the choice falls back
    // to a window in the desktop's format. The barred sizes keep 4:3: 1280 * 3 / 4 = 960 rows, or
    // 1080 * 4 / 3 = 1440 columns. A window must be smaller than the desktop, so 1024 by 768 on an
    // equal desktop drops to 800 by 600; 700 by 500 goes down to 640 by 480, and 100 by 100 up to
    // 320 by 240.
    const Case cases[] = {
        {"larger than every mode", three, desk1024, true, 1280, 1024, true, 1024, 768, X8},
        {"exact mode", three, desk1024, true, 800, 600, true, 800, 600, X8},
        {"smaller than every mode", {{800, 600, 60, X8}, {640, 480, 60, X8}, {640, 400, 60, X8}}, desk1024, true, 320,
         200, true, 640, 480, X8},
        // A size that only another format offers is not taken.
        {"other format's size", {{640, 480, 60, X8}, {800, 600, 60, X8}, {1024, 768, 60, R565}}, desk1024, true, 1024,
         768, true, 800, 600, X8},
        {"fallback format", {{640, 480, 60, R565}}, desk1024, true, 800, 600, true, 640, 480, R565},
        {"no usable format", {{640, 480, 60, Format::P8}}, {1024, 768, 60, Format::R8G8B8}, true, 800, 600, false, 800,
         600, Format::R8G8B8},
        // A mode list of the desktop alone (as X servers without mode changes give): the back
        // buffer keeps the picture's 4:3 shape inside it, the rest becomes bars.
        {"4:3 desktop alone", {desk1024}, desk1024, true, 640, 480, true, 1024, 768, X8},
        {"5:4 desktop alone", {desk1280}, desk1280, true, 640, 480, true, 1280, 960, X8},
        {"16:9 desktop alone", {{1920, 1080, 60, X8}}, {1920, 1080, 60, X8}, true, 640, 480, true, 1440, 1080, X8},
        {"5:4 mode in the list", {{1024, 768, 60, X8}, desk1280}, desk1280, true, 1280, 1024, true, 1280, 960, X8},
        {"window as large as the desktop", three, desk1024, false, 1024, 768, false, 800, 600, X8},
        {"window below a larger desktop", three, desk1280, false, 1024, 768, false, 1024, 768, X8},
        {"window between table sizes", three, desk1280, false, 700, 500, false, 640, 480, X8},
        {"window smaller than the table", three, desk1280, false, 100, 100, false, 320, 240, X8},
    };
    for (const Case& c : cases) {
        platform::GfxObject object(std::make_unique<FakeAdapter>(c.modes, c.desktop));
        // Starts as X8 in every row, so the rows that expect R565 or R8G8B8 show that the chooser
        // wrote the format.
        Format format = X8;
        bool fullScreen = c.fullScreen;
        i32 width = c.width, height = c.height;
        // The four arguments of choose() are input and output: they carry the request in and the
        // choice out, which is why they are copies of the row's values.
        DisplayModeChooser(object, c.desktop, 640, 480).choose(format, fullScreen, width, height);
        EXPECT_EQ(fullScreen, c.expectedFullScreen) << c.name;
        EXPECT_EQ(width, c.expectedWidth) << c.name;
        EXPECT_EQ(height, c.expectedHeight) << c.name;
        EXPECT_EQ(format, c.expectedFormat) << c.name;
    }
}

TEST(FormatNames, namesBitsAndMasks)
{
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(Format::X8R8G8B8), "D3DFMT_X8R8G8B8");
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(Format::D16Lockable), "D3DFMT_D16_LOCKABLE");
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(Format::DXT3), "D3DFMT_DXT3");
    // A value without a name keeps its number in the text.
    EXPECT_EQ(QelGraphics::D3DFORMAT2string(Format(7)), "unknown(7)");
    EXPECT_EQ(QelGraphics::D3DFORMAT2bits(Format::A2B10G10R10), 32);
    EXPECT_EQ(QelGraphics::D3DFORMAT2bits(Format::X4R4G4B4), 16);
    // R8G8B8 is expected to report 0 bits here, not 24.
    EXPECT_EQ(QelGraphics::D3DFORMAT2bits(Format::R8G8B8), 0);
    // Three channels of 5 bits make 15 colour bits; the unused top bit stays out of the mask. A8
    // has no colour channel, hence 0 below.
    EXPECT_EQ(QelGraphics::D3DFORMAT2colormask(Format::X1R5G5B5), 0x7FFFu);
    EXPECT_EQ(QelGraphics::D3DFORMAT2colormask(Format::A8), 0u);
}

TEST(PictureArea, fullScreenKeepsTheBackBuffersShapeWithBarsAndPointsMapBothWays)
{
    struct Case {
        i32 windowWidth, windowHeight;
        u32 backBufferWidth, backBufferHeight;
        bool barred;
        platform::PictureArea area;
    };
    // The picture is scaled to the largest size of its shape that fits, then centred. In the first
    // row 1920 - 1440 = 480 columns are left over, 240 on each side, so it spans 240 to 1680. In
    // the third row 1025 - 960 = 65 rows are left: 33 above and 32 below.
    const Case cases[] = {
        {1920, 1080, 1440, 1080, true, {240, 0, 1680, 1080}},  // bars left and right
        {1280, 1024, 1280, 960, true, {0, 32, 1280, 992}},    // bars above and below
        {1280, 1025, 1280, 960, true, {0, 33, 1280, 993}},    // the odd row goes to the top bar
        {1024, 768, 800, 600, true, {0, 0, 1024, 768}},       // the same shape fills the window
        {1920, 1080, 1440, 1080, false, {0, 0, 1920, 1080}},  // a window is filled
    };
    for (const Case& c : cases) {
        const auto area =
            platform::PictureArea::of(c.windowWidth, c.windowHeight, c.backBufferWidth, c.backBufferHeight, c.barred);
        EXPECT_EQ(area.left, c.area.left) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area.top, c.area.top) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area.right, c.area.right) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area.bottom, c.area.bottom) << c.windowWidth << "x" << c.windowHeight;
        // The picture's far corner, and back.
        float x = float(area.right), y = float(area.bottom);
        // Both mappings change x and y in place, so toWindow() below starts from this result. In
        // the first row x goes from 1680 to 1680 - 240 = 1440 and back. Right and bottom are
        // exclusive edges, so they map to the full back-buffer size and not to its last pixel.
        area.toBackBuffer(x, y, c.backBufferWidth, c.backBufferHeight);
        EXPECT_EQ(x, float(c.backBufferWidth));
        EXPECT_EQ(y, float(c.backBufferHeight));
        area.toWindow(x, y, c.backBufferWidth, c.backBufferHeight);
        EXPECT_EQ(x, float(area.right));
        EXPECT_EQ(y, float(area.bottom));
    }
}
