// The story's lines as the real fonts draw them: every line of the title sequence and of the ending
// text, in every language, lies inside the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FlowFixture.h"
#include "core/engine/Qel.h"
#include "core/objects/BasicLink.h"
#include "game/effects/FloatingText.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/EndingTextLine.h"
#include "game/screens/EndingTextScreen.h"
#include "game/screens/TitleScreen.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"
#include "media/text/FontQuad.h"
#include "platform/input/KeyCodes.h"

namespace {

// Measures the lines of the title sequence and the ending text in their own fonts and requires
// both edges to lie within the width of the field of view. Each test builds its screen once and
// then switches the language under it. That works because expectOnScreen() fetches the text by row
// number after the switch. The language found at the start is put back at the end.
class StoryLinesLayout : public FlowTest {
protected:
    // A line centred on x, measured in the font it is drawn with, in the current language.
    static void expectOnScreen(const ResourceHandle* font, double x, i32 row, i32 language)
    {
        const std::string text = qel->pLanguage->getText(row);
        const double width = static_cast<const FontQuad*>(font->pResource)->measureText(text).width;
        // A text 600 wide centred on 320 runs from 20 to 620.
        const double left = x - width / 2.0;
        EXPECT_GE(left, 0.0) << "language " << language << ", row " << row << ": \"" << text << "\"";
        EXPECT_LE(left + width, double(qel->pQelGraphics->fovWidth))
            << "language " << language << ", row " << row << ": \"" << text << "\"";
    }
};

TEST_F(StoryLinesLayout, EveryLineOfTheTitleSequenceFitsTheScreenInEveryLanguage)
{
    harness.setScript([](GameHarness& h, i64 frame) {
        if (!h.top<TitleScreen>() && frame % 3 == 0) h.tap(platform::KEY_ESCAPE);
    });
    ASSERT_TRUE(harness.runUntil([&] { return harness.top<TitleScreen>() != nullptr; }, 500));
    harness.setScript(nullptr);
    TitleScreen* title = harness.top<TitleScreen>();
    // The last lines are made at 96.2 s.
    ASSERT_TRUE(harness.runUntil([&] { return title->clock > 97.0; }, 4000));

    Language& language = *qel->pLanguage;
    const i32 shown = language.currentLanguage;
    int lines = 0;
    for (i32 l = 0; l < LANGUAGE_MAX; ++l) {
        language.setCurrentLanguage(l);
        // Restarted for each language, so the check after the loop sees one pass and not the sum
        // of them all.
        lines = 0;
        // The title's children are of mixed classes, so the cast picks out the text lines and
        // passes over the rest.
        for (BasicLink* link = title->firstChild; link; link = link->next)
            if (const auto* line = dynamic_cast<const FloatingText*>(link)) {
                expectOnScreen(line->pFont, line->x, line->textRow, l);
                ++lines;
            }
    }
    // Both end rows count, hence the + 1.
    EXPECT_EQ(lines, INTRO13 - INTRO1 + 1);
    language.setCurrentLanguage(shown);
}

TEST_F(StoryLinesLayout, EveryLineOfTheEndingTextFitsTheScreenInEveryLanguage)
{
    constexpr double LINES_CENTRED_ON = 320.0;
    // Never pushed on the stack, so it is freed here by its pointer.
    auto screen = std::make_unique<EndingTextScreen>();
    Language& language = *qel->pLanguage;
    const i32 shown = language.currentLanguage;
    for (i32 l = 0; l < LANGUAGE_MAX; ++l) {
        language.setCurrentLanguage(l);
        for (BasicLink* link = screen->firstChild; link; link = link->next) {
            // The unchecked cast relies on the screen having no children but its text lines.
            const auto* line = static_cast<const EndingTextLine*>(link);
            expectOnScreen(line->pFont, LINES_CENTRED_ON, line->textRow, l);
        }
    }
    language.setCurrentLanguage(shown);
}

}  // namespace
