/*
 * Builds the main menu between a shared background and a shared layer on top, then turns button
 * clicks into new screens. Each click is polled after the children have ticked, and each opened
 * page is pushed over this one. Starting a game goes through a virtual method, so a derived menu
 * can supply it without touching the polling.
 */
#include "frontend/screens/ContextMain.h"

#include "core/screens/ContextManager.h"
#include "core/engine/ErrorManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextCredits.h"
#include "frontend/screens/ContextHighscores.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/ContextOptions.h"
#include "frontend/screens/PlayersPanel.h"
#include "frontend/widgets/FadingImage.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyCodes.h"

namespace {

// Compared for equality, not as a bit mask, so another modifier value does not match.
constexpr i32 CTRL_AND_ALT = 4;

MenuItemButton* newButton(float y, i32 row)
{
    return new MenuItemButton(0, y, 0, qel->pLanguage->getText(row), "");
}

}  // namespace

ContextMain::ContextMain()
{
    bDeleteOnExit = 1;
    bConfirmEscape = 1;
    preObject = global->pMenuBackground;
    // The background and this layer are shared objects held by global, not children of the screen.
    postObject = global->pMenuLayer;
    const i32 fovWidth = qel->pQelGraphics->fovWidth, fovHeight = qel->pQelGraphics->fovHeight;

    auto* logo = new FadingImage;
    logo->setScale(0.75f);
    logo->setPosition(0, float(fovHeight / 2 - 80), 0);
    appendChild(logo);
    appendChild(new PlayersPanel);
    appendChild(pStartGame = newButton(0, STARTGAME));
    appendChild(pHighscores = newButton(-40, HIGHSCORES));
    appendChild(pOptions = newButton(-80, OPTIONSDOTS));
    appendChild(pCredits = newButton(-120, CREDITS));
    auto* quit = new MenuItemBack(float(100 - fovWidth / 2), float(50 - fovHeight / 2), 0, qel->pLanguage->getText(QUIT), "");
    quit->setWidth(128);
    appendChild(quit);
}

ContextMain::~ContextMain() = default;

// Empty on purpose of the base class: a click on the start button has no effect unless a derived
// class overrides this.
void ContextMain::startGame() {}

void ContextMain::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    const QelInput& input = *qel->pQelInput;
    if (input.modifierCode == CTRL_AND_ALT && (input.keyState[platform::KEY_X] & 0x80)) QEL_ERROR("Crash requested.");

    ContextManager& screens = *global->pContextManager;
    // The tests are independent, not a chain: if two buttons reported a click in one tick, both
    // actions would run, in this order.
    if (pStartGame->wasClicked()) startGame();
    if (pOptions->wasClicked()) screens.push(new ContextOptions);
    if (pHighscores->wasClicked()) screens.push(new ContextHighscores);
    if (pCredits->wasClicked()) screens.push(new ContextCredits);
}
