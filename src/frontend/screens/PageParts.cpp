/*
 * Creates the widgets that several options pages share and appends them to the page passed in.
 * Positions are worked out from the view's size at the time of the call, with the origin in the
 * middle. The key items point directly into the global settings block.
 */
#include "frontend/screens/PageParts.h"

#include "core/screens/Context.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemKey.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr int BACK_WIDTH = 128;
constexpr int KEY_WIDTH = 192;

// The actions as SavedSettings::keyBindings numbers them: entry action * 2 + player.
enum Action : i32 { LEFT, RIGHT, UP, DOWN, FIRE, ALT_FIRE };

struct KeyItem {
    i32 caption;
    Action action;
    float y;
};
// Listed from top to bottom as shown, which is not the numbering of the actions: UP comes first
// here but has number 2.
constexpr KeyItem KEY_ITEMS[] = {
    {CONTROLSUP, UP, 120},  {CONTROLSDOWN, DOWN, 80}, {CONTROLSLEFT, LEFT, 40},
    {CONTROLSRIGHT, RIGHT, 0}, {CONTROLSFIRE, FIRE, -40}, {CONTROLSALTFIRE, ALT_FIRE, -80},
};

}  // namespace

void appendPageTitle(Context& page, i32 textRow)
{
    const i32 fovHeight = qel->pQelGraphics->fovHeight;
    // The title sits 50 units below the upper edge: at a height of 480, y is 190.
    auto* title = new FadingText({0, float(fovHeight / 2 - 50), 0}, qel->pLanguage->getText(textRow),
                                 global->fontLarge, 0xFFFFFFFF);
    title->alignment += FONT_MIDDLE;
    page.appendChild(title);
}

void appendBackButton(Context& page)
{
    const i32 fovWidth = qel->pQelGraphics->fovWidth, fovHeight = qel->pQelGraphics->fovHeight;
    // 100 units from the left edge and 50 from the lower one: a 640 by 480 view gives (-220,
    // -190).
    auto* back =
        new MenuItemBack(float(100 - fovWidth / 2), float(50 - fovHeight / 2), 0, qel->pLanguage->getText(BACK), "");
    back->setWidth(BACK_WIDTH);
    page.appendChild(back);
}

void appendKeyItems(Context& page, i32 player)
{
    const Language& language = *qel->pLanguage;
    for (const KeyItem& k : KEY_ITEMS) {
        // FIRE is 4, so player 0 gets entry 8 and player 1 entry 9. A player of 2 would land on
        // the next action's entry.
        auto* item = new MenuItemKey(0, k.y, 0, language.getText(k.caption), language.getText(CONTROLSHINT),
                                     &global->settings.keyBindings[k.action * 2 + player]);
        item->setWidth(KEY_WIDTH);
        page.appendChild(item);
    }
}
