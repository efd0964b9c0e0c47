// A pop-up's title and its points share one line: with the display fully in, the first player's
// title begins at x 2 and its points end at x 106 (the second player's are their mirror image).
// In every language each title, in the small font, ends before the widest points its bonus pays
// begin.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PlayersFixture.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"

namespace {

constexpr i32 TITLE_BEGINS = 2;
constexpr i32 POINTS_END = 106;
constexpr i32 STAR_SYSTEMS = 11;
// Kill streaks and weapon levels have no cap; a hundred kills in a row or power-ups past level 99
// are beyond any game.
constexpr i32 LONGEST_STREAK = 99;
constexpr i32 HIGHEST_LEVEL = 99;

struct Bonus {
    i32 row;
    std::function<i32(i32 variant)> points;  // what the bonus pays in each of its variants
    i32 variants;
};

const Bonus BONUSES[] = {
    {BONUSTEAMPLAY, [](i32) { return 25000; }, 1},
    {BONUSAPPETITE, [](i32) { return 10000; }, 1},
    {BONUSWEAPON, [](i32 system) { return (system + 1) * 2000; }, STAR_SYSTEMS},
    {BONUSMYSTERY, [](i32) { return 200000; }, 1},
    {BONUSCHARITY, [](i32) { return 0; }, 1},
    {BONUSEFFICIENCY, [](i32) { return 15000; }, 1},
    {BONUSDESTROYER, [](i32) { return 10000; }, 1},
    {BONUSMULTIKILL, [](i32 streak) { return streak * 100; }, LONGEST_STREAK + 1},
    {BONUSLIFEASSIST, [](i32) { return 50000; }, 1},
    {BONUSEXTRALIFE, [](i32) { return 50000; }, 1},
    {BONUSEARLYBIRD, [](i32 system) { return (system + 12) * 1000; }, STAR_SYSTEMS},
    {BONUSFIRSTKILL, [](i32) { return 7000; }, 1},
    {BONUSTREASURE, [](i32) { return 75000; }, 1},
    {BONUSMAXPOWER, [](i32) { return 100000; }, 1},
    {BONUSFIREPOWER, [](i32 level) { return level * 1000; }, HIGHEST_LEVEL + 1},
};

using BonusTitleLayout = PlayersTest;

TEST_F(BonusTitleLayout, EveryTitleEndsBeforeItsWidestPointsBeginInEveryLanguage)
{
    const FontQuad& font = *global->fontSmall;
    Language& language = *qel->pLanguage;
    const i32 shown = language.currentLanguage;
    for (i32 l = 0; l < LANGUAGE_MAX; ++l) {
        language.setCurrentLanguage(l);
        for (const Bonus& bonus : BONUSES) {
            i32 pointsWidth = 0;
            std::string widest;
            for (i32 v = 0; v < bonus.variants; ++v) {
                const i32 points = bonus.points(v);
                if (points <= 0) continue;  // shows no second line
                const std::string text = formatThousands(points);
                const i32 width = font.measureText(text).width;
                if (width > pointsWidth) pointsWidth = width, widest = text;
            }
            const std::string title = language.getText(bonus.row);
            const i32 titleEnds = TITLE_BEGINS + font.measureText(title).width;
            EXPECT_LT(titleEnds, POINTS_END - pointsWidth)
                << "language " << l << ": \"" << title << "\" runs into \"" << widest << "\"";
        }
    }
    language.setCurrentLanguage(shown);
}

}  // namespace
