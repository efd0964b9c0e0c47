/*
 * Lays out the page once, in the constructor: title, player 0's key items, a fixed entry for the
 * menu key and the Back button. The key items are handed the addresses of their bindings in the
 * global settings block, so the page holds no copy of them. What remains is the hand-over to the
 * engine, made when the page leaves for good.
 */
#include "frontend/screens/ContextOptionsControls.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/ContextOptionsControls2.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"

namespace {

constexpr int ITEM_WIDTH = 192;
// One step of 40 below the last key item, which stands at -80, so the fixed key continues the
// column.
constexpr float MENU_KEY_Y = -120;
constexpr i32 SLOT_ESCAPE = 1;
constexpr UColor DIM_COLOUR = 0xFF406080;

}  // namespace

ContextOptionsControls::ContextOptionsControls()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    appendPageTitle(*this, CONTROLS);
    appendKeyItems(*this, 0);

    // Escape opens the menu in a game and cannot be bound: shown, never edited.
    auto* menuKey = new MenuItem(0, MENU_KEY_Y, 0, language.getText(CONTROLSINGAMEMENU), "");
    menuKey->setWidth(ITEM_WIDTH);
    menuKey->bDisabled = 1;
    menuKey->disabledHint = language.getText(CONTROLSINGAMEMENUHINT);
    appendChild(menuKey);
    // The key's name is a text of its own at the item's position, in a dim colour to match the
    // disabled item.
    auto* menuKeyName =
        new FadingText({0, MENU_KEY_Y, 0}, qel->pQelInput->keyNames[SLOT_ESCAPE], global->fontMedium, DIM_COLOUR);
    menuKeyName->bShadow = false;
    menuKeyName->alignment = FONT_CENTER | FONT_MIDDLE;
    appendChild(menuKeyName);

    appendBackButton(*this);
}

void ContextOptionsControls::onExit(bool bFinal)
{
    // onExit also runs with false while the page stays on the stack; nothing is applied then.
    if (bFinal) applySettings();
}

void ContextOptionsControls::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (pPlayer2 && pPlayer2->wasClicked()) global->pContextManager->push(new ContextOptionsControls2);
}
