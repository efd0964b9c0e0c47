// The menu background: the star tiles over the view, the drift after the pointer, the wrap that
// keeps an hour of drifting exact, and its screenshot rules.
#include <gmock/gmock.h>

#include "WidgetFixture.h"
#include "core/screens/BlenderCamera.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/widgets/Starfield.h"
#include "platform/input/KeyCodes.h"
#include "support/FatalErrorCatcher.h"

namespace {

using namespace platform;

// Each test draws a menu background in the headless engine and reads the resulting pixels back.
// SetUp hangs the background on a pushed menu screen through preObject, so ordinary frames tick
// and draw it. The tests then steer it in two ways: by writing the camera's basePosition directly,
// or by moving the pointer and letting ticks pass. A frame has to run after either change before
// camera().position or an image is read.
class StarfieldTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        background = std::make_unique<ContextMenuBackground>();
        screen = pushMenu();
        screen->preObject = background.get();
    }
    // The screen stays on the stack until the base fixture's destructor deletes it, so its pointer
    // is cleared before the background it names is freed.
    void TearDown() override
    {
        screen->preObject = nullptr;
        background.reset();
    }
    BlenderCamera& camera() { return *background->blenderCamera(); }
    // Writes the base position, then runs one frame so that position catches up. The centred
    // pointer keeps that frame from moving the camera.
    void placeCamera(float x, float y)
    {
        camera().basePosition.x = x;
        camera().basePosition.y = y;
        pointAt(0, 0);  // no drift
        frame();
    }

    std::unique_ptr<ContextMenuBackground> background;
    PollingScreen* screen = nullptr;
};

TEST_F(StarfieldTest, TilesCoverTheWholeViewOnAFixedGrid)
{
    struct Case {
        float x, y;
    };
    // Every coordinate is less than one 64-unit tile from zero, so no wrap alters the placed
    // value.
    const Case cases[] = {{0, 0}, {-37, 12}, {63, -63}, {-5, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        placeCamera(c.x, c.y);
        ASSERT_EQ(camera().position.x, c.x);
        const auto image = drawnScreens();
        EXPECT_EQ(countColour(*image, 0xFF000000, -320, -240, 320, 240), 0);  // nothing left uncovered
        int stars = 0;
        // The ranges hold every multiple of 64 that any case can bring into view. With the camera
        // at x = -37, the star at -320 shows at -283, while the one at 320 would land at 357 and
        // is skipped.
        for (int wy = -256; wy < 320; wy += 64)
            for (int wx = -576; wx < 384; wx += 64) {
                const int sx = wx - int(c.x), sy = wy - int(c.y);
                if (sx < -320 || sx >= 320 || sy < -240 || sy >= 240) continue;
                EXPECT_EQ(pixelAt(*image, sx, sy), STAR_COLOUR) << wx << ", " << wy;
                ++stars;
            }
        // Equal totals rule out star pixels off the grid, which the checks above cannot see.
        EXPECT_EQ(countColour(*image, STAR_COLOUR, -320, -240, 320, 240), stars);
    }
}

TEST_F(StarfieldTest, TheCameraDriftsTowardsThePointerUpToFiftyUnitsASecond)
{
    struct Case {
        const char* name;
        float pointX, pointY;
        float speedX, speedY;
    };
    // Speed is the pointer's offset as a share of the full view size, times 100: 80 / 640 * 100 =
    // 12.5.
    const Case cases[] = {
        {"centre", 0, 0, 0, 0},
        {"right edge", 320, 0, 50, 0},
        {"top edge", 0, 240, 0, 50},
        {"lower left corner", -320, -240, -50, -50},
        {"a quarter out", 80, 0, 12.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeCamera(0, 0);
        const Vector3 start = camera().basePosition;
        pointAt(c.pointX, c.pointY);
        // 25 frames of 0.02 s, hence the halved speeds below.
        frame(25);  // half a second
        EXPECT_NEAR(camera().basePosition.x - start.x, c.speedX / 2, 0.01);
        EXPECT_NEAR(camera().basePosition.y - start.y, c.speedY / 2, 0.01);
    }
}

TEST_F(StarfieldTest, AnHourOfDriftWrapsByWholeTilesAndLosesNothing)
{
    placeCamera(0, 0);
    pointAt(77, 0);  // 77 / 640 * 100 = 12.03125 units a second
    frame();
    // Read after a frame that has already drifted, so expected has to include it.
    const double start = camera().basePosition.x;
    constexpr int TICKS_PER_HOUR = 3600 * 50;
    for (int i = 0; i < TICKS_PER_HOUR; ++i) background->tick(0, 0);
    // 43312.5 units to the right: 676 whole tiles and 48.5 units.
    const double expected = std::fmod(start + 12.03125 * 3600, 64.0);
    EXPECT_NEAR(camera().basePosition.x, expected, 0.25);  // a quarter of a pixel
    EXPECT_NEAR(camera().position.x, camera().basePosition.x, 1e-3);
    EXPECT_EQ(camera().basePosition.y, 0.0f);

    // The stars stand where they would for a camera that had drifted the whole way.
    pointAt(0, 0);
    frame();
    const auto drifted = drawnScreens();
    placeCamera(camera().basePosition.x, 0);
    placeCamera(float(expected), 0);
    const auto placed = drawnScreens();
    EXPECT_EQ(countColour(*drifted, STAR_COLOUR, -320, -240, 320, 240),
              countColour(*placed, STAR_COLOUR, -320, -240, 320, 240));
    // The count alone could match for a shifted grid; the leftmost star column pins the horizontal
    // offset.
    EXPECT_EQ(extentOf(*drifted, STAR_COLOUR).left, extentOf(*placed, STAR_COLOUR).left);
}

TEST_F(StarfieldTest, ScreenshotFramesDrawBlackOrNothing)
{
    struct Case {
        const char* name;
        bool f9, rightShift, alphaPass;
        bool stars;
    };
    const Case cases[] = {
        {"plain frame", false, false, false, true},
        {"F9 alone", true, false, false, true},
        {"F9 with right Shift", true, true, false, false},
        {"right Shift alone", false, true, false, true},
        {"alpha pass", false, false, true, false},
    };
    placeCamera(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(KEY_RIGHT_SHIFT, c.rightShift);
        key(KEY_F9, c.f9);
        frame();
        // Set only around the drawing, so the frames that handle the keys run without it.
        qel->pQelGraphics->bAlphaCapture = c.alphaPass;
        const auto image = drawnScreens();
        qel->pQelGraphics->bAlphaCapture = 0;
        EXPECT_EQ(countColour(*image, STAR_COLOUR, -320, -240, 320, 240) > 0, c.stars);
        EXPECT_EQ(countColour(*image, 0xFF000000, -320, -240, 320, 240), c.stars ? 0 : 640 * 480);
        // Releases both keys and runs a frame, so the next case starts with neither held.
        key(KEY_RIGHT_SHIFT, false);
        key(KEY_F9, false);
        frame();
    }
}

TEST_F(StarfieldTest, AnEmptySkinDrawsNothingAndAMissingOneIsFatal)
{
    auto* stars = static_cast<Starfield*>(background->firstChild);
    Skin* skin = stars->pSkin;
    // One zero dimension is enough to make the skin empty.
    for (const Vector3& size : {Vector3(0, 64, 0), Vector3(64, 0, 0)}) {
        Skin empty;
        empty.width = size.x;
        empty.height = size.y;
        stars->pSkin = &empty;
        const i32 before = qel->renderablesConsidered;
        drawnScreens();
        // An unchanged counter shows that nothing was even submitted, which pixels alone could not
        // tell.
        EXPECT_EQ(qel->renderablesConsidered, before);
        // Restored before the local skin goes out of scope, or the starfield would keep a dangling
        // pointer.
        stars->pSkin = skin;
    }

    // Last: the fatal path lets the graphics device go.
    FatalErrorCatcher catcher;
    qel->pResourceManager->map.erase("starfield:0");
    EXPECT_THAT(fatalMessageOf([] { Starfield s; }), ::testing::HasSubstr("Could not find resource 'starfield:0'."));
    qel->pResourceManager->map["starfield:0"] = skin;
}

}  // namespace
