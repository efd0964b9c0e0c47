/*
 * Builds the page once in the constructor. Both items get pointers into the global settings block,
 * so the page keeps no copy of the values and has nothing to write back.
 */
#include "frontend/screens/ContextOptionsGameplay.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MenuItemChoice.h"
#include "language/Language.h"

ContextOptionsGameplay::ContextOptionsGameplay()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    SavedSettings& settings = global->settings;
    appendPageTitle(*this, GAMEPLAY);
    // The choice runs from 0 to 1, so there are two difficulties.
    appendChild(new MenuItemChoice(75, 40, 0, language.getText(DIFFICULTY), "", &settings.difficulty, 0, 1,
                                   ENUMDIFFICULTY0));
    appendChild(new MenuItemCheck(0, 0, 0, language.getText(SHAREDLIVES), language.getText(SHAREDLIVESHINT),
                                  &settings.bSharedLives));
    appendBackButton(*this);
}
