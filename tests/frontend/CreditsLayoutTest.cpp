// The credits as the real fonts draw them: every line of every language lies inside the screen at
// the game's virtual size, each column in the half of the screen it is given.
#include <gtest/gtest.h>

#include <memory>

#include "core/engine/Qel.h"
#include "frontend/screens/ContextCreditsScroller.h"
#include "frontend/widgets/FadingText.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"
#include "media/text/FontQuad.h"
#include "support/GameHarness.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(CreditsLayout, EveryLineOfEveryLanguageFitsTheScreen)
{
    if (!HeadlessEngine::hasGameData()) GTEST_SKIP() << "no generated data archive";
    GameHarness harness;
    ASSERT_TRUE(harness.start()) << "the game did not load";
    const float halfWidth = float(qel->pQelGraphics->fovWidth) / 2.0f;
    Language& language = *qel->pLanguage;
    for (i32 l = 0; l < LANGUAGE_MAX; ++l) {
        language.setCurrentLanguage(l);
        auto scroller = std::make_unique<ContextCreditsScroller>();
        scroller->addCredits();
        for (BasicLink* link = scroller->pLines->firstChild; link; link = link->next) {
            const auto* line = static_cast<FadingText*>(link);
            const float width = float(line->pFont->measureText(line->text).width);
            float left = line->position.x;
            if (line->alignment & FONT_CENTER) left -= width / 2.0f;
            else if (line->alignment & FONT_RIGHT) left -= width;
            EXPECT_GE(left, -halfWidth) << "language " << l << ": \"" << line->text << "\"";
            EXPECT_LE(left + width, halfWidth) << "language " << l << ": \"" << line->text << "\"";
        }
    }
    language.setCurrentLanguage(0);
}

}  // namespace
