/*
 * Offers the option pages as a column of buttons and pushes the matching screen when one is
 * clicked. Changing the language works differently: it has no page, but clears the stored choice
 * and shows a notice.
 */
#include "frontend/screens/ContextOptions.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/ContextOptionsControls.h"
#include "frontend/screens/ContextOptionsGameplay.h"
#include "frontend/screens/ContextOptionsGraphics.h"
#include "frontend/screens/ContextOptionsSound.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"

namespace {

MenuItemButton* newButton(float y, i32 row)
{
    // Looks the label up in the current language when the button is built; the empty last text
    // leaves it without a hint.
    return new MenuItemButton(0, y, 0, qel->pLanguage->getText(row), "");
}

}  // namespace

ContextOptions::ContextOptions()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    appendPageTitle(*this, OPTIONS);
    appendChild(pGameplay = newButton(80, GAMEPLAY));
    appendChild(pControls = newButton(40, CONTROLS));
    appendChild(pGraphics = newButton(0, GRAPHICS));
    appendChild(pSound = newButton(-40, SOUND));
    // Set apart from the others by a double gap. The button exists only with several languages,
    // which is why the tick tests the pointer first.
    if (qel->bMultilanguage) appendChild(pLanguage = newButton(-120, CHANGELANGUAGE));
    appendBackButton(*this);
}

void ContextOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    ContextManager& screens = *global->pContextManager;
    if (pGameplay->wasClicked()) screens.push(new ContextOptionsGameplay);
    if (pControls->wasClicked()) screens.push(new ContextOptionsControls);
    if (pGraphics->wasClicked()) screens.push(new ContextOptionsGraphics);
    if (pSound->wasClicked()) screens.push(new ContextOptionsSound);
    if (pLanguage && pLanguage->wasClicked()) forgetLanguage();
}

void ContextOptions::forgetLanguage()
{
    // Only the stored default is reset. The loaded language stays in use, so the notice below
    // still appears in it.
    qel->defaultLanguage = -1;
    const Language& language = *qel->pLanguage;
    auto* notice = new ContextDialog;
    notice->title = language.getText(CHANGELANGUAGE);
    notice->text = language.getText(CHANGELANGUAGETEXT);
    // Comes after title and text are set, since the dialog is laid out from its contents, and
    // before the push that brings it up.
    notice->layout();
    global->pContextManager->push(notice);
}
