/*
 * Fills the page from the shared page parts, passing player 1 so the key items edit the
 * odd-numbered binding entries.
 */
#include "frontend/screens/ContextOptionsControls2.h"

#include "core/app/Global.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/PageParts.h"
#include "language/Language.h"

ContextOptionsControls2::ContextOptionsControls2()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    appendPageTitle(*this, CONTROLS2);
    appendKeyItems(*this, 1);
    appendBackButton(*this);
}
