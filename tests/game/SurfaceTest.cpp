// Images, chains, rotation strips and sound pans on the real data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/GameAngles.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/RotationStrip.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "game/weapons/ShotLaser.h"

namespace {

using SurfaceRules = GameTest;

// A chain that meets a fatal error goes before the game does.
std::string lookUpMessage(const std::function<void(SurfaceChain&)>& lookUp)
{
    return gameFatalMessage([&] {
        SurfaceChain sparks(loadedTexture("bmp_sparc"));
        lookUp(sparks);
    });
}

TEST_F(SurfaceRules, GetSurfOutsideTheChainIsFatalWithTheRangeInItsMessage)
{
    {
        // The inner scope destroys this chain before the fatal look-up below, which builds its
        // own.
        SurfaceChain sparks(loadedTexture("bmp_sparc"));
        // The count fixes both limits used here: 127 is the last valid index and 128 the first bad
        // one.
        ASSERT_EQ(sparks.count, 128);
        EXPECT_EQ(sparks.getSurf(127), sparks.surfaces[127]);
    }
    const std::string message = lookUpMessage([](SurfaceChain& sparks) { sparks.getSurf(128); });
    EXPECT_NE(message.find("Error: Requested surface at index 128, only 0-127 present (image 'bmp_sparc', "
                           "file 'gfx/zk4/sparc.tga.ini')\n"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Function: SurfaceChain::getSurf()"), std::string::npos) << message;
}

TEST_F(SurfaceRules, AnIndexBelowZeroIsFatalToo)
{
    // The message must show the index as it was asked for, with its sign, rather than as a huge
    // unsigned number.
    const std::string message = lookUpMessage([](SurfaceChain& sparks) { sparks.getSurf(-1); });
    EXPECT_NE(message.find("index -1, only 0-127 present"), std::string::npos) << message;
}

// Leaves a loaded texture only its first skins while it lives, as a skin file with fewer
// sections would; the texture gets them all back however the test ends.
class SkinsCutShort {
public:
    // The full list is copied before the body shortens the texture's own; kept must not exceed the
    // number of loaded skins, or resize would add null pointers.
    SkinsCutShort(Texture* texture_, size_t kept) : texture(texture_), all(texture_->skins)
    {
        // The vector holds plain pointers, so shortening it deletes no skin and the copy in all
        // remains valid for the destructor.
        texture->skins.resize(kept);
    }
    ~SkinsCutShort() { texture->skins = all; }
    // A copy would put the list back when it died, while the first guard still means it to be
    // short.
    SkinsCutShort(const SkinsCutShort&) = delete;
    SkinsCutShort& operator=(const SkinsCutShort&) = delete;

private:
    Texture* texture;
    std::vector<Skin*> all;
};

TEST_F(SurfaceRules, AnImageShortOfTheSkinItNeedsIsFatalNamingTheImage)
{
    // The number in "skin N is needed" is an index and the one in "N present" is a count, so they
    // are equal when the first skin cut off is the one asked for: index 2 with two skins kept.
    const struct {
        const char* what;
        const char* key;
        size_t skinsKept;
        std::function<void()> use;
        const char* error;
    } cases[] = {
        {"an image on a texture without skins", "bmp_heart", 0,
         [] { Surface heart(loadedTexture("bmp_heart"), 0); },
         "Error: Image 'bmp_heart' is damaged: skin 0 is needed, 0 present (file 'gfx/zk4/heart.tga.ini').\n"},
        {"the widest laser beam on two skins", "bmp_laser", 2,
         [] {
             // The shot needs a current game context, so one is set first; as screen is declared
             // before shot, it also outlives the shot while the error unwinds.
             const auto screen = std::make_unique<GameContext>();
             gameGlobal()->pGameContext = screen.get();
             ShotLaser shot(0, 320.0, 400.0, -angles::HALF_PI, 400);
             shot.frame();
         },
         "Error: Image 'bmp_laser' is damaged: skin 2 is needed, 2 present (file 'gfx/zk4/laser.tga.ini').\n"},
    };
    for (const auto& c : cases) {
        const std::string message = gameFatalMessage([&] {
            // The guard lives inside the callback, so the texture has its skins back as soon as
            // the fatal error leaves it.
            SkinsCutShort damaged(loadedTexture(c.key), c.skinsKept);
            c.use();
        });
        EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("Function: Texture::skinAt()"), std::string::npos) << c.what << ": " << message;
        // A fatal error ends the loaded game, so the next case needs it loaded again before it can
        // look up a texture.
        LoadedGame::ensureLoaded();
    }
}

TEST_F(SurfaceRules, LinkFramesCapsTheRunAtTheLastImageAndSetsTheFinalLinkByMode)
{
    SurfaceChain sparks(loadedTexture("bmp_sparc"));
    // Links are read straight from the array, so the checks do not depend on getSurf().
    Surface* const* s = sparks.surfaces.data();

    // Ten images from 124 would reach 133; the run is cut to 124-127, and the last of them takes
    // the loop link.
    sparks.linkFrames(LINK_LOOP, 124, 10);
    EXPECT_EQ(s[124]->pNext, s[125]);
    EXPECT_EQ(s[126]->pNext, s[127]);
    EXPECT_EQ(s[127]->pNext, s[124]) << "capped at the last image, which loops back";
    EXPECT_EQ(s[123]->pNext, s[123]) << "images before the run keep their links";

    // The run covers 10, 11 and 12. Holding means that the final image links to itself, which is
    // also how an image outside any run stands, as 13 shows.
    sparks.linkFrames(LINK_HOLD, 10, 3);
    EXPECT_EQ(s[12]->pNext, s[12]);
    EXPECT_EQ(s[13]->pNext, s[13]);
    // A length of -1 runs to the end of the chain, here from 0 to 127, and the one-shot mode ends
    // it with a null link.
    sparks.linkFrames(LINK_ONCE, 0, -1);
    EXPECT_EQ(s[126]->pNext, s[127]);
    EXPECT_EQ(s[127]->pNext, nullptr);
    // This relies on the null link that the call before left on image 127: a mode that wrote a
    // link would replace it.
    sparks.linkFrames(7, 127, 1);
    EXPECT_EQ(s[127]->pNext, nullptr) << "an unknown mode leaves the final link";
}

TEST_F(SurfaceRules, LinkingFromBeyondTheLastImageIsTheFatalLookUp)
{
    const std::string message = lookUpMessage([](SurfaceChain& sparks) { sparks.linkFrames(LINK_LOOP, 128, 2); });
    EXPECT_NE(message.find("index 128, only 0-127"), std::string::npos) << message;
}

TEST_F(SurfaceRules, AOneImageChainLoopsToItselfOrEndsAfterItself)
{
    // In a run of one the first image is also the final one, so the mode's link is the only link
    // set.
    SurfaceChain sky(loadedTexture("bmp_sky"));
    ASSERT_EQ(sky.count, 1) << "a texture without a skin file has one image";
    Surface* image = sky.getSurf(0);
    EXPECT_EQ(image->width, loadedTexture("bmp_sky")->imageWidth);
    sky.linkFrames(LINK_LOOP, 0, -1);
    EXPECT_EQ(image->pNext, image);
    sky.linkFrames(LINK_ONCE, 0, -1);
    EXPECT_EQ(image->pNext, nullptr);
}

TEST_F(SurfaceRules, AlignmentCodesPlaceTheHotspotLikeAKeypadWithYDown)
{
    auto image = sizedSurface(31, 20, 15, 10);
    // Halves are whole numbers, so the middle of 31 is 15. Code 1 is bottom left, (0, 20), and 9
    // top right, (31, 0). Code 0 acts like 7, and the codes outside 0-9 tried here, 12 and -1, act
    // like 9.
    const struct {
        i32 code, x, y;
    } cases[] = {{0, 0, 0},   {7, 0, 0},   {1, 0, 20},  {2, 15, 20}, {3, 31, 20}, {4, 0, 10},
                 {5, 15, 10}, {6, 31, 10}, {8, 15, 0},  {9, 31, 0},  {12, 31, 0}, {-1, 31, 0}};
    for (const auto& c : cases) {
        image->setAlign(c.code);
        EXPECT_EQ(image->hotspotX, c.x) << "code " << c.code;
        EXPECT_EQ(image->hotspotY, c.y) << "code " << c.code;
    }
}

TEST_F(SurfaceRules, TheCollisionCircleIsTheImageRectanglesCentreAndHalfItsLargerSide)
{
    auto image = sizedSurface(31, 20, 15, 10);
    // The larger side gives 31 / 2 = 15 in whole numbers, and the scale makes it 7.5. The hotspot
    // (15, 10) at (100, 100) puts the top left corner at (85, 90), so the centre comes back to
    // (100, 100).
    image->radiusScale = 0.5;
    double cx, cy, r;
    image->getCircle(100, 100, cx, cy, r);
    EXPECT_DOUBLE_EQ(cx, 100.0);
    EXPECT_DOUBLE_EQ(cy, 100.0);
    EXPECT_DOUBLE_EQ(r, 7.5);

    // With the hotspot in the corner the centre is no longer the position: it lies half the width
    // and half the height away, and the height is now the larger side.
    auto tall = sizedSurface(20, 31, 0, 0);
    tall->getCircle(0, 0, cx, cy, r);
    EXPECT_DOUBLE_EQ(cx, 10.0);
    EXPECT_DOUBLE_EQ(cy, 15.0);
    EXPECT_DOUBLE_EQ(r, 15.0);
}

TEST_F(SurfaceRules, DrawingPlacesTheHotspotAtTheFieldPointOnTheVirtualScreen)
{
    auto image = sizedSurface(31, 20, 15, 10);
    // The place is cut to whole pixels, not rounded: 100.7 - 15 = 85.7 gives 85, and 50.2 - 10 =
    // 40.2 gives 40. The render axis points up from the middle of a 480 high screen, so y becomes
    // 240 - 40.
    image->draw(100.7, 50.2);
    EXPECT_FLOAT_EQ(image->renderable.position.x, 85 - 320);
    EXPECT_FLOAT_EQ(image->renderable.position.y, 240 - 40);
}

TEST(RotationStrip, PicksTheNearestImageClockwiseFromStraightUp)
{
    // Image k stands k steps of a full turn / n clockwise from -HALF_PI, so angle 0, a quarter
    // turn on, is image 4 of 16 or 8 of 32. With 32 images half a step is TWO_PI / 64; a hair more
    // than that before straight up wraps to image 31. Whole turns in either direction change
    // nothing.
    const struct {
        double angle;
        i32 n, frame;
    } cases[] = {
        {-angles::HALF_PI, 16, 0},
        {0.0, 16, 4},
        {angles::HALF_PI, 16, 8},
        {angles::PI, 16, 12},
        {-angles::HALF_PI - 1e-6, 16, 0},
        {-angles::HALF_PI + 1e-6, 16, 0},
        {-angles::HALF_PI - angles::TWO_PI / 64 - 1e-9, 32, 31},
        {5 * angles::TWO_PI, 32, 8},
        {-3 * angles::TWO_PI, 32, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(angleToFrame(c.angle, c.n), c.frame) << c.angle << " of " << c.n;
}

TEST_F(SurfaceRules, SoundsPanByTheirPlaceOnTheVisibleField)
{
    // The pan is the distance from the middle of the visible field divided by 1280: x = 0 gives
    // -320 / 1280 = -0.25. It is not clamped at the field's edge, as -320 gives -0.5, and x = 330
    // with the camera at 10 is back in the middle.
    const struct {
        double x, cameraX;
        float pan;
    } cases[] = {{320, 0, 0.0f}, {0, 0, -0.25f}, {640, 0, 0.25f}, {330, 10, 0.0f}, {-320, 0, -0.5f}};
    for (const auto& c : cases) {
        game()->cameraX = c.cameraX;
        EXPECT_FLOAT_EQ(ResourceHandle::panFor(c.x), c.pan) << c.x << " with the camera at " << c.cameraX;
    }
    game()->wav_click->playAt(320);  // plays through a channel that it lets go
}

}  // namespace
