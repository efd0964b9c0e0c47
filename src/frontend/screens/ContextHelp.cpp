/*
 * Sets up the help page entirely in its constructor: a title, two buttons that each carry a URL,
 * and a back button. There is no per-frame code here, so the handling of a click lies with the
 * buttons.
 */
#include "frontend/screens/ContextHelp.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/UrlButton.h"
#include "language/Language.h"

namespace {

constexpr int BUTTON_WIDTH = 200;

}  // namespace

ContextHelp::ContextHelp()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    appendPageTitle(*this, HELPTITLE);

    pDocumentation = new UrlButton(0, 50, 0, language.getText(DOCUMENTATION), language.getText(DOCUMENTATIONHINT));
    pDocumentation->url = DOCUMENTATION_FILE;
    pDocumentation->setWidth(BUTTON_WIDTH);
    appendChild(pDocumentation);

    pOnlineHelp = new UrlButton(0, 0, 0, language.getText(ONLINEHELP), language.getText(ONLINEHELPHINT));
    pOnlineHelp->url = qel->webServer.url(ONLINE_HELP_PATH);  // empty when no server is configured
    // Taken from the URL just built, so the button's state and its target agree.
    pOnlineHelp->bDisabled = pOnlineHelp->url.empty();
    pOnlineHelp->setWidth(BUTTON_WIDTH);
    appendChild(pOnlineHelp);

    appendBackButton(*this);
}
