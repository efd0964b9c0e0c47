/*
 * Shows a country selector bound directly to the settings, with Cancel and Finish below it. Only
 * Finish is polled here; it closes the page and records that the network has been set up.
 */
#include "frontend/screens/ContextNetworkConfig.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/CountrySelector.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr int BUTTON_WIDTH = 128;

}  // namespace

ContextNetworkConfig::ContextNetworkConfig()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    const i32 fovWidth = qel->pQelGraphics->fovWidth, fovHeight = qel->pQelGraphics->fovHeight;
    appendPageTitle(*this, NETCONFIGTITLE);

    // The selector gets the address of the setting itself, so there is no copy to commit on Finish
    // or to undo on Cancel.
    pCountry = new CountrySelector(112, 0, 0, language.getText(SELECTYOURCOUNTRY),
                                   language.getText(SELECTYOURCOUNTRYHINT), &global->settings.countryIndex);
    appendChild(pCountry);

    // Measured from the centre of the view: a height of 600 puts the buttons at y -250.
    const float bottom = float(50 - fovHeight / 2);
    auto* cancel = new MenuItemBack(float(100 - fovWidth / 2), bottom, 0, language.getText(CANCEL), "");
    cancel->setWidth(BUTTON_WIDTH);
    appendChild(cancel);

    pFinishButton = new MenuItemButton(float(fovWidth / 2 - 100), bottom, 0, language.getText(FINISH), "");
    pFinishButton->setWidth(BUTTON_WIDTH);
    appendChild(pFinishButton);
}

void ContextNetworkConfig::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (!pFinishButton->wasClicked()) return;
    bFinished = 1;
    // The network wizard reads this when it is built and then no longer preselects the desktop
    // test.
    global->settings.bNetworkConfigured = 1;
}
