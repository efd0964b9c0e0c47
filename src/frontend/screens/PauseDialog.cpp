/*
 * Offers two buttons and closes by raising bFinished flags rather than removing any screen itself.
 * Resume flags only the dialog; Quit flags the dialog and the screen found by pausedScreen().
 */
#include "frontend/screens/PauseDialog.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuPanel.h"
#include "language/Language.h"

PauseDialog::PauseDialog(Context* pausedScreen) : pPausedScreen(pausedScreen)
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    appendChild(new MenuPanel(0, 0, 0, language.getText(PAUSED), 256, 256));
    appendChild(pResume = new MenuItemButton(0, 0, 0, language.getText(RESUME), language.getText(RESUMEHINT)));
    pQuitGame = new MenuItemButton(0, -40, 0, language.getText(QUITGAME), language.getText(QUITGAMEHINT));
    pQuitGame->confirmText = language.getText(CONFIRM);
    appendChild(pQuitGame);
}

PauseDialog::~PauseDialog() = default;

// A screen named at construction wins. Otherwise it is the dialog's predecessor among its parent's
// children, and null while the dialog has no parent.
Context* PauseDialog::pausedScreen() const
{
    if (pPausedScreen) return pPausedScreen;
    return parent ? static_cast<Context*>(prev) : nullptr;
}

void PauseDialog::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (pResume->wasClicked()) bFinished = 1;
    if (pQuitGame->wasClicked()) {
        bFinished = 1;
        // With no paused screen found, quitting just closes the dialog.
        if (Context* game = pausedScreen()) game->bFinished = 1;
    }
}
