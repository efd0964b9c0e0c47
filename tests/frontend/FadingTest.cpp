// Fading pictures and texts step by step, and the intro logo screen that shows two of them.
#include "WidgetFixture.h"
#include "frontend/screens/ContextIntro.h"
#include "frontend/widgets/FadingImage.h"
#include "frontend/widgets/FadingText.h"
#include "platform/input/KeyCodes.h"

namespace {

using namespace platform;

// Steps fading widgets with chosen time slices, then runs them and the intro screen through real
// frames and reads the drawn pixels. The first test calls tick() directly, so its ages and alphas
// follow from the listed steps alone. The others push a screen, advance frames and look at colours
// and at the top of the screen stack. A screen that sets bFinished is taken off the stack by the
// next frame, which is how the tests clear up between cases.
class FadingTest : public WidgetFixture {};

struct FadeCase {
    const char* name;
    double delay, lifetime, fadeIn, fadeOut;
    UColor colour;
    std::vector<double> steps;
    int imageAlpha, textAlpha;  // after the steps
    double imageAge, textAge;
    bool imageDead, textDead;
};

TEST_F(FadingTest, PicturesAndTextsFadeByTheirOwnRules)
{
    // Alphas are cut down to whole numbers: a quarter of 255 is 63.75 and gives 63. At age 2.25 of
    // 2.5, half of the 0.5 fade-out is left, which gives 127. In "done waiting" the second step of
    // 0.75 ends a delay with 0.5 left, and the age becomes the full 0.75, not the 0.25 left over.
    const double FOREVER = FadingImage::FOREVER;
    const FadeCase cases[] = {
        // Without fades a picture is forced opaque; a text keeps its colour's alpha.
        {"no fades", 0, FOREVER, 0, 0, 0x80FFFFFF, {0.1}, 255, 128, 0.1, 0.1, false, false},
        {"a quarter into the fade-in", 0, FOREVER, 1.0, 0, 0xFFFFFFFF, {0.25}, 63, 63, 0.25, 0.25, false, false},
        {"half through the fade-out", 0, 2.5, 0.25, 0.5, 0xFFFFFFFF, {1.0, 1.0, 0.25}, 127, 127, 2.25, 2.25, false,
         false},
        // A text's age stops at its lifetime; a picture's runs past it.
        {"past the lifetime", 0, 1.0, 0, 0.5, 0xFFFFFFFF, {0.4, 0.4, 0.4}, 0, 0, 1.2, 1.0, false, false},
        {"the tick after", 0, 1.0, 0, 0.5, 0xFFFFFFFF, {0.4, 0.4, 0.4, 0.1}, 0, 0, 1.2, 1.0, true, true},
        // The delay runs first; the tick that ends it already ages.
        {"waiting", 1.0, FOREVER, 0, 0, 0x80FFFFFF, {0.5}, 128, 128, 0, 0, false, false},
        {"done waiting", 1.0, FOREVER, 0, 0, 0x80FFFFFF, {0.5, 0.75}, 255, 128, 0.75, 0.75, false, false},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh objects for each case, since ticking uses up the delay and changes age and colour.
        FadingImage image;
        FadingText text({0, 0, 0}, "Text", font, c.colour);
        image.color = c.colour;
        for (auto* timing : {&image.delay, &text.delay}) *timing = c.delay;
        image.lifetime = text.lifetime = c.lifetime;
        image.fadeIn = text.fadeIn = c.fadeIn;
        image.fadeOut = text.fadeOut = c.fadeOut;
        for (double dt : c.steps) {
            image.tick(0, dt);
            text.tick(0, dt);
        }
        EXPECT_EQ(int(image.color >> 24), c.imageAlpha);
        EXPECT_EQ(int(text.color >> 24), c.textAlpha);
        EXPECT_NEAR(image.age, c.imageAge, 1e-9);
        EXPECT_NEAR(text.age, c.textAge, 1e-9);
        EXPECT_EQ(image.bDead != 0, c.imageDead);
        EXPECT_EQ(text.bDead != 0, c.textDead);
    }
}

TEST_F(FadingTest, WaitingOrFinishedTextsDrawNothingAndOnlyDyingOnesLeave)
{
    struct Case {
        const char* name;
        double delay, lifetime;
        bool dieWhenDone;
        int ticks;
        bool drawn, kept;
    };
    // Frames last 0.02 s, so three of them stay far below the 1.0 delay. Six make 0.12 s, well
    // past the 0.05 lifetime, with frames to spare for the removal.
    const Case cases[] = {
        {"showing", 0, FadingText::FOREVER, true, 3, true, true},
        {"waiting", 1.0, FadingText::FOREVER, true, 3, false, true},
        {"over, kept", 0, 0.05, false, 6, false, true},
        {"over, gone", 0, 0.05, true, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollingScreen* screen = pushMenu();
        auto* text = new FadingText({0, 0, 0}, "WWWW", font, 0xFFFFFFFF);
        text->bShadow = false;
        text->delay = c.delay;
        text->lifetime = c.lifetime;
        text->bDieWhenDone = c.dieWhenDone;
        screen->appendChild(text);
        frame(c.ticks);
        EXPECT_EQ(countColour(*drawnScreens(), 0xFFFFFFFF, -40, -20, 40, 20) > 0, c.drawn);
        // Compares the address only, because the text may already have been destroyed here.
        EXPECT_EQ(screen->firstChild == text, c.kept);
        screen->bFinished = 1;
        frame();
    }
}

class IntroTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // A pointer that would show: white, standing on the centre.
        MemoryImageFile white(16, 16);
        std::fill_n(white.pImageData, 16 * 16, 0xFFFFFFFFu);
        pointerTexture->copyImageData(&white, nullptr, nullptr);
        // Slots 8 and 9 are the two fire keys that the closing test presses.
        global->settings.keyBindings[8] = KEY_SPACE;
        global->settings.keyBindings[9] = KEY_LEFT_CONTROL;
        base = std::make_unique<RecordingScreen>(journal, "base");
        manager->push(base.get());
        frame();
    }
    ContextIntro* pushIntro()
    {
        // The returned pointer is good only while the intro is on the stack; the tests take care
        // not to read it after the frame that removes it.
        auto* intro = new ContextIntro;
        manager->push(intro);
        frame();
        return intro;
    }
    std::unique_ptr<RecordingScreen> base;
};

TEST_F(IntroTest, LogosFadeInSideBySideOnBlackAndLeaveASecondOfBlack)
{
    pointAt(0, 0);
    frame();
    // Shows that the pointer would be visible at the centre, which gives the later check for black
    // there its meaning.
    EXPECT_EQ(pixelAt(*drawnScreens(), 0, 0), 0xFFFFFFFFu);  // the pointer over the screen below
    ContextIntro* intro = pushIntro();
    struct Moment {
        double time;
        int makerRed, channelBlue;  // at the logos' centres
    };
    // Fully shown from 0.25 s, fading from 2.0 s, gone at 2.5 s.
    const Moment moments[] = {{0.3, 255, 255}, {1.9, 255, 255}, {2.25, 127, 127}, {3.0, 0, 0}};
    // One intro runs through all the moments, so they have to be in ascending order. With 0.02 s
    // frames the wait for 2.25 can end at 2.26, where the fade gives about 122 instead of 127; the
    // tolerance of 6 covers that.
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.time);
        while (intro->localTime < m.time - 1e-9) frame();
        const auto image = drawnScreens();
        EXPECT_NEAR(int((pixelAt(*image, -150, 0) >> 16) & 0xFF), m.makerRed, 6);
        EXPECT_NEAR(int(pixelAt(*image, 150, 0) & 0xFF), m.channelBlue, 6);
        EXPECT_EQ(pixelAt(*image, 0, 0), 0xFF000000u);  // between the logos, and no pointer
        EXPECT_EQ(manager->top(), intro);
    }
}

TEST_F(IntroTest, AFireKeyAMouseButtonOrEscapeClosesItAtOnceOtherKeysDoNot)
{
    struct Case {
        const char* name;
        std::function<void(bool)> press;
        bool closes;
    };
    const Case cases[] = {
        {"first fire key", [&](bool d) { key(KEY_SPACE, d); }, true},
        {"second fire key", [&](bool d) { key(KEY_LEFT_CONTROL, d); }, true},
        {"left mouse button", [&](bool d) { button(0, d); }, true},
        {"fourth mouse button", [&](bool d) { button(3, d); }, true},
        {"escape", [&](bool d) { key(KEY_ESCAPE, d); }, true},
        {"a letter", [&](bool d) { key(KEY_A, d); }, false},
        {"enter", [&](bool d) { key(KEY_RETURN, d); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextIntro* intro = pushIntro();
        frame(5);
        c.press(true);
        frame();
        c.press(false);
        // The frame that sees the press only sets the flag. The intro is still on the stack here,
        // so it can be read, and the next frame removes it.
        EXPECT_EQ(intro->bFinished != 0, c.closes);
        frame();
        EXPECT_EQ(manager->top() == base.get(), c.closes);
        // Otherwise the next case's intro would lie on top of this one, and base could not come
        // back to the top.
        if (!c.closes) {
            intro->bFinished = 1;
            frame();
        }
    }
}

TEST_F(IntroTest, UntouchedItClosesAfterThreeAndAHalfSeconds)
{
    ContextIntro* intro = pushIntro();
    double lastTime = 0;
    while (manager->top() == intro) {
        // Read before the frame, since that frame may remove the intro. The last value kept is
        // therefore the clock of the frame that finished it.
        lastTime = intro->localTime;
        frame();
    }
    // The frame whose clock first passes 3.5 s finishes it (0.02 s frames).
    EXPECT_GT(lastTime, 3.5);
    // One frame of 0.02 s, plus a little room for rounding.
    EXPECT_LT(lastTime, 3.5 + 0.021);
}

}  // namespace
