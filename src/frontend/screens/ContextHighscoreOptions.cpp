/*
 * Builds a small page over the shared menu background and, once the reset button reports a click,
 * clears the stored highscores. The reset changes the settings and the profile manager together,
 * because the highscore table draws from both.
 */
#include "frontend/screens/ContextHighscoreOptions.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/audio/Sound.h"

ContextHighscoreOptions::ContextHighscoreOptions()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    const i32 fovHeight = qel->pQelGraphics->fovHeight;
    auto* title = new FadingText({0, float(fovHeight / 2 - 50), 0}, language.getText(HIGHSCOREOPTIONS),
                                 global->fontLarge, 0xFFFFFFFF);
    title->alignment += FONT_MIDDLE;
    appendChild(title);
    auto* ok = new MenuItemBack(0, float(50 - fovHeight / 2), 0, language.getText(OK), "");
    ok->setWidth(128);
    appendChild(ok);
    pResetScores = new MenuItemButton(0, 0, 0, language.getText(RESETSCORES), language.getText(RESETSCORESHINT));
    // The question goes with the button, so the tick code below needs no dialog of its own.
    pResetScores->confirmText = language.getText(CONFIRM);
    appendChild(pResetScores);
}

ContextHighscoreOptions::~ContextHighscoreOptions() = default;

void ContextHighscoreOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (!pResetScores->wasClicked()) return;
    static_cast<Sound*>(qel->pResourceManager->find("pop", true))->play();
    global->settings.resetHighscores();
    // An index kept from before would make a reset entry blink; -1 matches no place in the table.
    global->profileManager.newestHighscore = -1;
}
