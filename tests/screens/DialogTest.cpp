// The message box laid out in a font, answered by real clicks on its buttons, and the frame-rate
// text drawn over the screens.
#include <algorithm>
#include <memory>

#include "ScreenFixture.h"
#include "core/engine/Formatting.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuPanel.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/QelGraphics.h"
#include "media/images/Skin.h"
#include "platform/gfx/GfxDevice.h"

namespace {

class DialogTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        // Windowed at 640 by 480 without filtering: one pixel per unit, glyphs with sharp edges.
        start("frameRate=0.02000000\r\n[QelGraphics]\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n");
        useTestFont();
    }

    // Collects the direct children of one type, derived types included, in list order, on which
    // the checks by index rely. Grandchildren are not visited.
    template <class T>
    std::vector<T*> childrenOf(QelBase& parent)
    {
        std::vector<T*> found;
        for (BasicLink* n = parent.firstChild; n; n = n->next)
            if (auto* child = dynamic_cast<T*>(static_cast<QelBase*>(n))) found.push_back(child);
        return found;
    }

    struct Box {
        // Starts inside out so that the first pixel sets all four edges: a pixel at (600, 2) gives
        // left 600, right 601, top 2, bottom 3. Any found pixel makes right at least 1, so right 0
        // means none was found.
        int left = 640, top = 480, right = 0, bottom = 0;  // right and bottom exclusive
        bool empty() const { return right == 0; }
    };
    // Bounds the opaque white pixels from fromX and fromY up to, but not including, toX and toY.
    // The row stride is fixed at 640, so the image width has to be checked first. Colours merely
    // close to white do not count.
    static Box whiteBox(const MemoryImageFile& image, int fromX, int fromY, int toX, int toY)
    {
        Box box;
        for (int y = fromY; y < toY; ++y)
            for (int x = fromX; x < toX; ++x)
                if (image.pImageData[y * 640 + x] == 0xFFFFFFFFu) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
};

TEST_F(DialogTest, TheFrameRateTextStandsRightAlignedInTheTopRightCorner)
{
    struct Case {
        const char* name;
        bool showFps, hideOverScreen, drawn;
    };
    const Case cases[] = {
        {"shown", true, false, true},
        {"option off", false, false, false},
        {"screen hides it", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingScreen screen(journal, "screen");
        screen.bHideFps = c.hideOverScreen;
        global->settings.bShowFps = c.showFps;
        manager->push(&screen);
        frame(2);
        const auto image = drawnScreens();
        ASSERT_EQ(image->width, 640);
        // The right half of the top rows: the pointer stays at the centre.
        const Box box = whiteBox(*image, 320, 0, 640, 40);
        if (!c.drawn) {
            EXPECT_TRUE(box.empty());
        } else {
            // The rate depends on the run, so the text is built from the manager's own figure; no
            // frame runs between the drawing and this line.
            const std::string text = format("%.1lf", double(manager->fpsShown));
            // Ends at x = 318 less the last letter's spacing; hangs from y = 238.
            EXPECT_EQ(box.right, 320 + 318 - font->letterSpacing);
            // The measured width counts the gap after the last letter, where nothing is drawn, so
            // one spacing is added back.
            EXPECT_EQ(box.left, box.right - font->measureText(text).width + font->letterSpacing);
            // y runs up from the centre at row 240, so y = 238 is row 2 and the glyphs fill rows 2
            // to 11.
            EXPECT_EQ(box.top, 240 - 238);
            EXPECT_EQ(box.bottom, box.top + GLYPH_HEIGHT);
        }
        screen.bFinished = 1;
        frame();
    }
}

TEST_F(DialogTest, TheLayoutSizesThePanelAroundTitleTextAndButtons)
{
    const std::string longTitle(50, 'T');
    struct Case {
        const char* name;
        std::string title, text, first, second;
        Vector3 position;
        // A panelWidth of 0 stands for the measured width of the long title plus 100.
        float panelWidth, panelHeight;
        std::vector<float> textY;        // each line's y, title first when there is one
        std::vector<Vector3> buttons;    // first, then second
        bool anyKeyCloses;
    };
    // Font: lines 10 high, so a step of 12.
    const Case cases[] = {
        // H = 12 + 12 + 50 = 74, W raised to 330 for the buttons.
        {"one button", "", "Hello", "OK", "", {}, 430, 174, {37}, {{0, -12, 0}}, true},
        // Two lines: H = 24 + 12 + 50 = 86.
        {"two buttons, two lines", "", "Please restart the game|and select your new language.", "Yes", "No", {},
         430, 186, {43, 31}, {{-85, -18, 0}, {85, -18, 0}}, false},
        // The title: H = 10 + 12; without buttons the width stays 192.
        {"title only", "Note", "", "", "", {}, 292, 122, {11}, {}, true},
        // The title's 350 units widen the panel; the dialog's position moves everything.
        {"long title, moved", longTitle, "", "OK", "", {10, 20, 0}, 0, 184, {42}, {{10, 20 - 17, 0}}, true},
    };
    // H is the content height, and the panel is 100 larger both ways: 74 gives 174. The first line
    // stands H / 2 above the centre and each later one 12 lower; the buttons stand at -H / 2 + 25.
    // For H = 86 that is 43, then 31, and -18. The moved dialog has H = 22 + 12 + 50 = 84, so 42
    // and -17, both raised by its y of 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any value but -1 will do: layout() must overwrite it with -1, the mark for no answer
        // yet.
        i32 result = 5;
        ContextDialog dialog;
        dialog.bDeleteOnExit = 0;
        dialog.title = c.title;
        dialog.text = c.text;
        // Set in every case, even to nothing, because a new dialog already carries a first label.
        dialog.firstLabel = c.first;
        dialog.secondLabel = c.second;
        dialog.position = c.position;
        dialog.pResult = &result;
        dialog.layout();
        EXPECT_EQ(result, -1);
        EXPECT_EQ(dialog.bAnyKeyCloses != 0, c.anyKeyCloses);

        const auto panels = childrenOf<MenuPanel>(dialog);
        ASSERT_EQ(panels.size(), 1u);
        const float expectedWidth = c.panelWidth ? c.panelWidth : float(font->measureText(longTitle).width + 100);
        EXPECT_EQ(panels[0]->pSkin->width, expectedWidth);
        EXPECT_EQ(panels[0]->pSkin->height, c.panelHeight);
        EXPECT_EQ(panels[0]->position, c.position);

        const auto texts = childrenOf<FadingText>(dialog);
        ASSERT_EQ(texts.size(), c.textY.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->position.y, c.position.y + c.textY[i]) << i;
            EXPECT_FALSE(texts[i]->bShadow);
            const bool isTitle = !c.title.empty() && i == 0;
            // Lines start half their width left of the centre; the title is centred by its font.
            const float x = isTitle ? 0.0f : float(-(font->measureText(texts[i]->text).width / 2));
            EXPECT_EQ(texts[i]->position.x, c.position.x + x) << i;
            EXPECT_EQ(texts[i]->alignment, isTitle ? 5 : 3);
        }

        const auto buttons = childrenOf<MenuItemButton>(dialog);
        ASSERT_EQ(buttons.size(), c.buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->position, c.buttons[i]) << i;
            EXPECT_EQ(buttons[i]->pSkin->width, 160.0f);
        }
        // Testing the label first also keeps front() and back() from being called on an empty
        // list.
        EXPECT_EQ(dialog.pFirstButton, c.first.empty() ? nullptr : buttons.front());
        EXPECT_EQ(dialog.pSecondButton, c.second.empty() ? nullptr : buttons.back());
    }
}

TEST_F(DialogTest, ColouredSpansOfALineFollowEachOtherInTheirColours)
{
    ContextDialog dialog;
    dialog.bDeleteOnExit = 0;
    // Byte 0x1E and six hex digits in braces start a new span. 000001 does not give a near black
    // but returns to the text's own colour, white here.
    dialog.text = "Red:\x1E{FF0000}alert\x1E{000001} done";
    dialog.layout();
    const auto texts = childrenOf<FadingText>(dialog);
    ASSERT_EQ(texts.size(), 3u);
    const i32 lineWidth = font->measureSpans(dialog.text).width;
    // The line is centred as a whole, not span by span. The halving is done in integers: a width
    // of 35 would start at -17.
    EXPECT_EQ(texts[0]->position.x, float(-(lineWidth / 2)));
    EXPECT_EQ(texts[1]->position.x, texts[0]->position.x + float(font->measureText("Red:").width));
    EXPECT_EQ(texts[2]->position.x, texts[1]->position.x + float(font->measureText("alert").width));
    EXPECT_EQ(texts[0]->color, 0xFFFFFFFFu);
    EXPECT_EQ(texts[1]->color, 0xFFFF0000u);
    EXPECT_EQ(texts[2]->color, 0xFFFFFFFFu);
}

TEST_F(DialogTest, OutsideTextLosesItsControlBytesAndShowsBrokenMarkupAsPlainText)
{
    struct Case {
        const char* name;
        std::string text, shown;
        size_t spans;
    };
    // A C++ hex escape swallows every hex digit that follows it, so the text after each escape has
    // to begin with some other character, in new cases too.
    const Case cases[] = {
        {"control bytes", "Bad\x01 by\x7Ftes\x1F\x0A here", "Bad bytes here", 1},
        {"good markup kept", "A\x1E{FF0000}red", "A\x1E{FF0000}red", 2},
        {"markup that is not hex", "A\x1E{zz0000}b", "A{zz0000}b", 1},
        {"markup cut short", "cut \x1E{FF", "cut {FF", 1},
        {"unclosed markup", "A\x1E{FF00000B", "A{FF00000B", 1},
        {"a mark at the end", "end\x1E", "end", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContextDialog::displayableText(c.text), c.shown);
        ContextDialog dialog;
        dialog.bDeleteOnExit = 0;
        // The raw text goes in, so this also checks that layout() does the cleaning itself.
        dialog.text = c.text;
        dialog.firstLabel.clear();
        dialog.layout();
        const auto texts = childrenOf<FadingText>(dialog);
        ASSERT_EQ(texts.size(), c.spans);
        std::string drawn;
        for (const FadingText* t : texts) drawn += t->text;
        // The markup is not drawn, so the one case with two spans reads "Ared". Another such case
        // would need its own expected text.
        EXPECT_EQ(drawn, c.spans == 1 ? c.shown : "Ared");
    }
}

TEST_F(DialogTest, AClickOnAButtonAnswersAndClosesTheDialogInRealFrames)
{
    struct Case {
        const char* name;
        std::string second;
        float pointX, pointY;  // where the press happens, from the centre
        i32 answer;
        bool closes;
    };
    // The buttons are 160 wide and centred at -85 and 85, so they span -165 to -5 and 5 to 165.
    // The points 79 out from a centre lie one unit inside an outer edge, and x = 0 falls in the
    // gap of 10.
    const Case cases[] = {
        {"the only button", "", 0, -12, 0, true},
        {"beside the only button", "", 0, 60, -1, true},  // any click closes a notice
        {"first of two", "No", -85 - 79, -18, 0, true},
        {"second of two", "No", 85 + 79, -18, 1, true},
        {"between two", "No", 0, -18, -1, false},
        {"above two", "No", -85, 40, -1, false},
    };
    RecordingScreen below(journal, "below");
    manager->push(&below);
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        i32 result = 7;
        // Not deleted by the test, unlike the local dialogs above, so it is touched again below
        // only in the cases where it stays open.
        auto* dialog = new ContextDialog;
        dialog->text = "Really?";
        dialog->secondLabel = c.second;
        dialog->pResult = &result;
        dialog->layout();
        manager->push(dialog);
        pointAt(c.pointX, c.pointY);
        frame(2);
        journal.take();
        button(0, true);
        frame();
        button(0, false);
        // The release is set but no frame has seen it yet, so the answer came from the press
        // alone. The dialog leaves the manager in the next frame.
        EXPECT_EQ(result, c.answer);
        frame();
        EXPECT_EQ(manager->top() == &below, c.closes);
        if (!c.closes) {
            dialog->bFinished = 1;
            frame();
        }
        EXPECT_EQ(manager->top(), &below);
        EXPECT_EQ(result, c.answer);
    }
}

}  // namespace
