/*
 * Stacks the four sound options in one column, 40 units apart, each bound to its field in the
 * global settings block. The constructor does all the building; onExit hands the settings to the
 * engine when the page is popped.
 */
#include "frontend/screens/ContextOptionsSound.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MenuItemChoice.h"
#include "frontend/widgets/MenuItemSlider.h"
#include "language/Language.h"

namespace {

// Both volumes share this scale: whole steps from 0 to 24.
constexpr i32 MAX_VOLUME = 24;

}  // namespace

ContextOptionsSound::ContextOptionsSound()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    SavedSettings& settings = global->settings;
    appendPageTitle(*this, SOUND);
    // Three qualities, stored as 0, 1 and 2.
    appendChild(new MenuItemChoice(64, 80, 0, language.getText(SOUNDQUALITY), language.getText(SOUNDQUALITYHINT),
                                   &settings.soundQuality, 0, 2, ENUMSOUNDQUALITY0));
    appendChild(
        new MenuItemSlider(64, 40, 0, language.getText(SOUNDVOLUME), "", &settings.soundVolume, 0, MAX_VOLUME));
    appendChild(
        new MenuItemSlider(64, 0, 0, language.getText(MUSICVOLUME), "", &settings.musicVolume, 0, MAX_VOLUME));
    appendChild(new MenuItemCheck(-11, -40, 0, language.getText(INGAMEMUSIC), language.getText(INGAMEMUSICHINT),
                                  &settings.bInGameMusic));
    appendBackButton(*this);
}

void ContextOptionsSound::onExit(bool bFinal)
{
    // A page that is merely covered by another comes back later, so only the final exit applies
    // the settings.
    if (bFinal) applySettings();
}
