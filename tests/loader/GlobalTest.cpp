// The root object's shared routines and its font check, on a running engine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/audio/QelAudio.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "media/graphics/Quad.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTypes.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {

class GlobalRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written before the start so that the engine comes up windowed; the full-screen check
        // after the defaults are applied then sees a real change.
        engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\n");
        engine.start();
    }

    HeadlessEngine engine;
};

TEST_F(GlobalRoutines, ThousandsAreGroupedWithTheLanguagesSeparator)
{
    // -999 has three digits, so its sign must not draw a separator in front of them. The smallest
    // 32-bit value is written as a difference because 2147483648 alone does not fit an int; it is
    // also the one value whose negation overflows.
    const struct {
        i32 language, value;
        const char* expected;
    } cases[] = {
        {0, 0, "0"},          {0, 999, "999"},           {0, 1000, "1,000"},         {1, 1000, "1 000"},
        {0, 100000, "100,000"}, {0, -123456, "-123,456"}, {2, 1234567, "1.234.567"}, {0, -999, "-999"},
        {0, -2147483647 - 1, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        // The separator comes from the current language, so it is set before each call: a comma
        // for 0, a space for 1, a point for 2.
        qel->pLanguage->setCurrentLanguage(c.language);
        EXPECT_EQ(formatThousands(c.value), c.expected) << c.value << " in language " << c.language;
    }
}

TEST(LatLongToVector, GivesThePointOnTheUnitSphere)
{
    // Angles are in radians, longitude first. Zero for both looks along -z; a positive longitude
    // turns towards +x and a positive latitude towards +y. The cosine of a float half pi is not
    // exactly zero, hence the tolerance.
    const float half = std::numbers::pi_v<float> / 2;
    const struct {
        float longitude, latitude;
        Vector3 expected;
    } cases[] = {
        {0, 0, {0, 0, -1}},
        {0, half, {0, 1, 0}},
        {half, 0, {1, 0, 0}},
        {-half, 0, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 v = latLongToVector(c.longitude, c.latitude);
        EXPECT_NEAR(v.x, c.expected.x, 1e-6f) << c.longitude << ", " << c.latitude;
        EXPECT_NEAR(v.y, c.expected.y, 1e-6f) << c.longitude << ", " << c.latitude;
        EXPECT_NEAR(v.z, c.expected.z, 1e-6f) << c.longitude << ", " << c.latitude;
    }
}

TEST_F(GlobalRoutines, DefaultSettingsReachEveryEngineService)
{
    global->settings.setDefaults();
    applySettings();

    // 0.04 seconds a frame is 25 frames a second.
    EXPECT_DOUBLE_EQ(qel->timer.frameDuration, 0.04);
    // Holds only while engine time stands still between applying the settings and this reading.
    EXPECT_DOUBLE_EQ(qel->timer.globalClock, qel->getEngineTime());
    EXPECT_EQ(qel->pQelAudio->frequency, 22050);
    platform::AudioLibrary* library = QelAudio::library();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->getConfig(platform::AUDIO_CONFIG_GVOL_SAMPLE), 10000u);
    EXPECT_EQ(library->getConfig(platform::AUDIO_CONFIG_GVOL_MUSIC), 6250u);
    EXPECT_EQ(library->getConfig(platform::AUDIO_CONFIG_GVOL_STREAM), 6250u);
    const QelGraphics* graphics = qel->pQelGraphics;
    EXPECT_TRUE(graphics->bFullScreen);
    EXPECT_TRUE(graphics->bBilinearFilter);
    EXPECT_FALSE(graphics->bUseVSync);
    // The start decides whether the alpha operation counts as broken, so the expected shadows are
    // derived from that flag instead of fixed.
    EXPECT_EQ(graphics->bDrawShadows, graphics->bBrokenAlphaOp ? 0 : 1);
    EXPECT_DOUBLE_EQ(qel->pQelInput->sensitivity, 1.0);
}

TEST_F(GlobalRoutines, BrokenAlphaOrNoDetailTurnsTextShadowsOff)
{
    global->settings.setDefaults();
    // Shadows need both a working alpha operation and a detail of at least 1: detail 2 with a
    // working one keeps them, detail 1 with a broken one loses them.
    const struct {
        u8 brokenAlpha;
        i32 detail;
        u8 shadows;
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {0, 0, 0}, {0, 2, 1}};
    for (const auto& c : cases) {
        qel->pQelGraphics->bBrokenAlphaOp = c.brokenAlpha;
        global->settings.detail = c.detail;
        applySettings();
        EXPECT_EQ(qel->pQelGraphics->bDrawShadows, c.shadows) << int(c.brokenAlpha) << " " << c.detail;
    }
}

// A font with a glyph for every byte symbol except the one under test.
class FontCheck : public GlobalRoutines {
protected:
    void SetUp() override
    {
        GlobalRoutines::SetUp();
        font = std::make_unique<FontQuad>();
        glyph = new Quad();
        // Symbol 0 ends a C string and so gets no glyph. The other 255 entries first share one
        // quad, which the test owns and deletes once.
        for (i32 symbol = 1; symbol < 256; ++symbol) font->symbolData[symbol].pQuad = glyph;
        font->symbolData[MISSING].pQuad = nullptr;
    }
    void TearDown() override
    {
        // Puts the texts back in the order they were changed, which relies on a test changing each
        // cell once. The font goes before the glyph its entries point to.
        for (auto& [language, row, text] : changed) qel->pLanguage->table[language][row] = text;
        font.reset();
        delete glyph;
    }
    void setText(i32 language, i32 row, const char* text)
    {
        changed.push_back({language, row, qel->pLanguage->table[language][row]});
        qel->pLanguage->table[language][row] = text;
    }

    // The test below spells this value out in its strings and its expected message, so they must
    // change together.
    static constexpr u8 MISSING = 0x0B;
    std::unique_ptr<FontQuad> font;
    Quad* glyph = nullptr;
    struct Change {
        i32 language, row;
        // The text that stood in the table before the change, not the new one.
        const char* text;
    };
    std::vector<Change> changed;
};

TEST_F(FontCheck, EveryTextOfTheFirstFourLanguagesNeedsItsGlyphs)
{
    // Turns a fatal error into a FatalError exception, so it must exist before the first check.
    // The calls outside the try block pass by not throwing.
    FatalErrorCatcher catcher;
    Global::verifyFontCompleteness(font.get());  // the real texts use no 0x0B

    // Spanish is not checked; spaces and span marks need no glyph.
    setText(4, 5, "\x0B");
    font->symbolData[u8(' ')].pQuad = nullptr;
    font->symbolData[0x1E].pQuad = nullptr;
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    setText(0, 6, "a b\x1E" "c");
    Global::verifyFontCompleteness(font.get());

    setText(1, 7, "x\x0By");
    // Stays empty if nothing is thrown, and then both searches below fail.
    std::string message;
    try {
        Global::verifyFontCompleteness(font.get());
    } catch (const FatalError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("Font is missing character \x0B (0x0b), needed for string 1-7 (x\x0By)."), std::string::npos)
        << message;
    EXPECT_NE(message.find("Function: Global::verifyFontCompleteness()"), std::string::npos) << message;
}

}  // namespace
