// Menu items and buttons driven through the input slots, read back from what the screen drew.
#include <gmock/gmock.h>

#include <cmath>

#include "WidgetFixture.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/widgets/FrameSkin.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/UrlButton.h"
#include "platform/input/KeyCodes.h"
#include "support/FatalErrorCatcher.h"

namespace {

using namespace platform;

class MenuItemTest : public WidgetFixture {
protected:
    MenuItemButton* addButton(PollingScreen* screen, float x, float y, const char* caption = "Go")
    {
        auto* button = new MenuItemButton(x, y, 0, caption, "Hint");
        screen->appendChild(button);
        return button;
    }
    // Holds the mouse button down for exactly one frame. The release comes after that frame, so
    // only the next one can see it, and qel->frameCount still names the frame of the press when
    // the helper returns.
    void click(int index = 0)
    {
        button(index, true);
        frame();
        button(index, false);
    }
    // The red byte of the frame where the highlight, at its level, covers the button colour.
    static int expectedRed(double highlight)
    {
        // At level 0.24, 255 * 0.24 is 61.2, cut to 61, so red rises by (255 - base) * 61 / 255,
        // cut down again. Level 0 gives the plain button colour and level 1 gives 255 whatever the
        // base is.
        const int alpha = int(std::trunc(255 * highlight));
        const int base = (BUTTON_COLOUR >> 16) & 0xFF;
        return base + (255 - base) * alpha / 255;
    }
    // Lit pixels of the hint line at the bottom of the screen.
    static int hintPixels(const MemoryImageFile& image)
    {
        return countColour(image, 0xFFFFFFFF, -320, -240, 320, -200);
    }
};

TEST_F(MenuItemTest, TheHighlightFadesInAndOutUnderThePointerInAQuarterOfASecond)
{
    PollingScreen* screen = pushMenu();
    MenuItemButton* b = addButton(screen, 0, 0);
    pointAt(150, 100);
    frame();
    struct Step {
        const char* name;
        bool over;
        int frames;
        double highlight;
    };
    // 0.02 s a frame: 0.08 of the highlight per frame.
    const Step steps[] = {
        {"three frames over", true, 3, 0.24},
        {"fully lit and held there", true, 10, 1.0},
        {"five frames away", false, 5, 0.6},
        {"gone", false, 20, 0.0},
    };
    // The steps build on each other: three frames give 3 * 0.08 = 0.24, ten more would give 1.04
    // and stop at 1, five away leave 1 - 0.4 = 0.6, and the last twenty would pass below zero and
    // stop at 0.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        pointAt(s.over ? 40.0f : 150.0f, s.over ? 2.0f : 100.0f);
        frame(s.frames);
        EXPECT_EQ(b->bHovered != 0, s.over);
        EXPECT_NEAR(b->highlight, s.highlight, 1e-6);
        const auto image = drawnScreens();
        // The point is near the left end of the frame, which spans x from -100 to 100. The
        // tolerance of 2 takes up rounding in the blend.
        const int red = int((pixelAt(*image, -90, 0) >> 16) & 0xFF);
        EXPECT_NEAR(red, expectedRed(s.highlight), 2);
        // The hint shows only while the pointer is over the button.
        EXPECT_EQ(hintPixels(*image) > 0, s.over);
    }
}

TEST_F(MenuItemTest, AForcedHoverLightsTheItemWhereverThePointerIs)
{
    PollingScreen* screen = pushMenu();
    MenuItemButton* b = addButton(screen, 0, 0);
    b->bForceHover = 1;
    pointAt(-300, -200);
    // Twelve frames would reach only 0.96. The thirteenth would give 1.04 and is held at 1, which
    // lets the level be compared exactly.
    frame(13);
    EXPECT_TRUE(b->bHovered);
    EXPECT_EQ(b->highlight, 1.0);
    EXPECT_EQ(b->currentColour, b->hoverColour);
    EXPECT_GT(hintPixels(*drawnScreens()), 0);
}

TEST_F(MenuItemTest, AClickOverAButtonCountsOnceAndOnlyForThatButton)
{
    PollingScreen* screen = pushMenu();
    MenuItemButton* a = addButton(screen, 0, 0);
    MenuItemButton* b = addButton(screen, 0, -40);
    // The screen asks only pPolled for clicks and notes their frame numbers in clickFrames. Button
    // b is not polled, so its click waits until the test reads it.
    screen->pPolled = a;
    pointAt(-99, 7);  // the inside corner of the half-open frame
    frame();
    click();
    ASSERT_EQ(screen->clickFrames, std::vector<i32>{qel->frameCount});
    EXPECT_FALSE(a->wasClicked());  // read once already
    const double lastPlay = clickSound->lastPlayTime;

    // The release at the end of click() and this press fall between two frames. No frame runs with
    // the button up, so the press counts as the old one still held.
    button(0, true);
    frame(3);  // held: no new press
    button(0, false);
    frame();
    EXPECT_EQ(screen->clickFrames.size(), 1u);

    pointAt(100, 0);  // the right edge is outside
    frame();
    click();
    EXPECT_EQ(screen->clickFrames.size(), 1u);

    pointAt(0, -40);  // on the other button
    frame();
    click(1);
    EXPECT_EQ(screen->clickFrames.size(), 1u);
    EXPECT_TRUE(b->wasClicked());
    EXPECT_FALSE(b->wasClicked());
    EXPECT_GT(clickSound->lastPlayTime, lastPlay);
}

// The hot key is compared with the typed character, case included: G with Shift types 'G' and
// misses 'g'. The pointer stays at 0, 150, off the button, so a click can only come from the key.
TEST_F(MenuItemTest, HotKeysClickByTheCharacterTheKeyTypes)
{
    struct Case {
        const char* name;
        char hotkey;
        bool shift, disabled;
        u8 key;
        bool clicks;
    };
    const Case cases[] = {
        {"plain key", 'g', false, false, KEY_G, true},
        {"shifted key gives a capital", 'g', true, false, KEY_G, false},
        {"capital hot key with Shift", 'G', true, false, KEY_G, true},
        {"another key", 'g', false, false, KEY_H, false},
        {"digit", '3', false, false, KEY_3, true},
        {"disabled button", 'g', false, true, KEY_G, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollingScreen* screen = pushMenu();
        MenuItemButton* b = addButton(screen, 0, 0);
        screen->pPolled = b;
        b->hotkey = c.hotkey;
        b->bDisabled = c.disabled;
        pointAt(0, 150);
        key(KEY_LEFT_SHIFT, c.shift);
        frame();
        tap(c.key);
        key(KEY_LEFT_SHIFT, false);
        EXPECT_EQ(screen->clickFrames.size(), c.clicks ? 1u : 0u);
        screen->bFinished = 1;
        frame();
    }
}

TEST_F(MenuItemTest, ADisabledItemIsGreyIgnoresClicksAndShowsItsOwnHint)
{
    PollingScreen* screen = pushMenu();
    MenuItemButton* b = addButton(screen, 0, 0);
    screen->pPolled = b;
    b->bDisabled = 1;
    // With the normal hint empty, white pixels in the hint strip can only come from disabledHint.
    b->hint.clear();
    b->disabledHint = "Not now";
    pointAt(40, 0);
    frame(13);
    click();
    EXPECT_TRUE(screen->clickFrames.empty());
    EXPECT_EQ(b->currentColour, b->disabledColour);
    EXPECT_EQ(b->highlight, 1.0);  // it still fades, but draws no highlight frame
    const auto image = drawnScreens();
    EXPECT_EQ(pixelAt(*image, -90, 0), BUTTON_COLOUR);
    EXPECT_GT(hintPixels(*image), 0);
}

// The answer travels through dialogResult: the first button stores 0, the second 1, and -1 stands
// both for no answer yet and for Escape. One frame after the answer the button turns a 0 into a
// click, hence answered + 1 below.
TEST_F(MenuItemTest, AConfirmedButtonAsksAndClicksOneTickAfterYes)
{
    enum class Answer { Yes, No, Escape };
    struct Case {
        const char* name;
        Answer answer;
        i32 result;
        bool clicks;
    };
    const Case cases[] = {
        {"yes", Answer::Yes, 0, true},
        {"no", Answer::No, 1, false},
        {"escape", Answer::Escape, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollingScreen* screen = pushMenu();
        MenuItemButton* b = addButton(screen, 0, 0);
        screen->pPolled = b;
        b->confirmText = "Are you sure?";
        pointAt(0, 0);
        frame();
        click();
        frame();  // the question is the top now
        auto* dialog = dynamic_cast<ContextDialog*>(manager->top());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title, "");
        EXPECT_EQ(dialog->text, "Are you sure?");
        EXPECT_EQ(dialog->firstLabel, "Yes");
        EXPECT_EQ(dialog->secondLabel, "No");
        EXPECT_EQ(b->dialogResult, -1);
        EXPECT_TRUE(screen->clickFrames.empty());

        if (c.answer == Answer::Escape) {
            tap(KEY_ESCAPE);
        } else {
            MenuItemButton* answer = c.answer == Answer::Yes ? dialog->pFirstButton : dialog->pSecondButton;
            pointAt(answer->position.x, answer->position.y);
            frame();
            click();
        }
        const i32 answered = qel->frameCount;
        EXPECT_EQ(b->dialogResult, c.result);
        frame(2);
        EXPECT_EQ(manager->top(), screen);
        EXPECT_EQ(screen->clickFrames, c.clicks ? std::vector<i32>{answered + 1} : std::vector<i32>{});
        // Only a yes is used up and set back to -1; a no leaves its 1 in place.
        EXPECT_EQ(b->dialogResult, c.result == 0 ? -1 : c.result);
        screen->bFinished = 1;
        frame();
    }
}

TEST_F(MenuItemTest, BackButtonsCloseTheirScreenAndAddressButtonsEndTheProgram)
{
    RecordingScreen base(journal, "base");
    manager->push(&base);
    PollingScreen* screen = pushMenu();
    auto* back = new MenuItemBack(0, 0, 0, "Back", "");
    screen->appendChild(back);
    pointAt(0, 0);
    frame();
    click();
    EXPECT_TRUE(screen->bFinished);
    frame();
    EXPECT_EQ(manager->top(), &base);

    for (const char* url : {"https://example.org/help", ""}) {
        SCOPED_TRACE(url);
        PollingScreen* page = pushMenu();
        auto* link = new UrlButton(0, 0, 0, "Help", "");
        link->url = url;
        page->appendChild(link);
        frame();
        click();
        EXPECT_EQ(global->exitUrl, url);
        EXPECT_TRUE(manager->bQuit);
        EXPECT_FALSE(page->bFinished);
        // An address button sets bQuit and leaves its page open, so each round has to clear the
        // flag and finish the page by hand before the next.
        manager->bQuit = 0;
        page->bFinished = 1;
        frame();
    }
    // base lives on the stack of this test, so the manager has to drop it before the function
    // returns.
    base.bFinished = 1;
    frame();
}

TEST_F(MenuItemTest, TheCaptionStandsBesideOnOrAboveTheFrame)
{
    struct Case {
        int place;
        std::function<void(const Extent&)> check;
    };
    // The frame reaches 100 units to each side and 8 up, and the caption keeps a gap of 5, so it
    // starts at 105 on the right and at 13 above. On the left the text is placed by a width that
    // includes the spacing after its last letter, so the last lit pixel lies letterSpacing further
    // left.
    const Case cases[] = {
        {MenuItem::CAPTION_LEFT, [&](const Extent& e) { EXPECT_EQ(e.right, -105 - font->letterSpacing); }},
        {MenuItem::CAPTION_RIGHT, [&](const Extent& e) { EXPECT_EQ(e.left, 105); }},
        {MenuItem::CAPTION_CENTRE, [&](const Extent& e) { EXPECT_NEAR(e.left + e.right, 0, 2); }},
        {MenuItem::CAPTION_ABOVE, [&](const Extent& e) {
             EXPECT_EQ(e.bottom, 8 + 5);
             EXPECT_NEAR(e.left + e.right, 0, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        PollingScreen* screen = pushMenu();
        auto* item = new MenuItem(0, 0, 0, "Name", "");
        item->captionPlace = c.place;
        screen->appendChild(item);
        // With the pointer off the item the caption keeps normalColour, the colour by which
        // extentOf finds it in the picture.
        pointAt(0, -150);
        frame(2);
        ASSERT_EQ(item->currentColour, item->normalColour);
        const Extent caption = extentOf(*drawnScreens(), item->normalColour);
        ASSERT_FALSE(caption.empty());
        c.check(caption);
        screen->bFinished = 1;
        frame();
    }

    PollingScreen* screen = pushMenu();
    auto* item = new MenuItem(0, 0, 0, "Name", "");
    item->captionPlace = 3;
    screen->appendChild(item);
    FatalErrorCatcher catcher;
    EXPECT_THAT(fatalMessageOf([&] { drawnScreens(); }),
                ::testing::HasSubstr("Error: Invalid caption location.\n Function: MenuItem::render()"));
    // The screen with this item is still on the manager, and another draw with the bad place would
    // raise the same fatal error.
    item->captionPlace = MenuItem::CAPTION_LEFT;
}

TEST_F(MenuItemTest, AHiddenItemDrawsNothingButKeepsTicking)
{
    PollingScreen* screen = pushMenu();
    MenuItemButton* b = addButton(screen, 0, 0);
    b->bInvisible = 1;
    pointAt(0, 0);
    frame(5);
    EXPECT_NEAR(b->highlight, 0.4, 1e-6);
    const auto image = drawnScreens();
    EXPECT_EQ(pixelAt(*image, -90, 0), 0xFF000000u);
    EXPECT_EQ(hintPixels(*image), 0);
}

}  // namespace
