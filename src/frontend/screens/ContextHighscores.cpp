/*
 * Shows the highscore table stored in the settings, with a button that leads to its options page.
 * The constructor places the fixed widgets, each tick works out the blink colour, and rendering
 * draws the rows as plain text on top of the widgets. The rows are read afresh in each frame, so a
 * reset made on the options page shows without any notification.
 */
#include "frontend/screens/ContextHighscores.h"

#include <cmath>

#include "core/screens/ContextManager.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextHighscoreOptions.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr int FROM_ITS_X = 2;
// Also the bound for indexing the settings' highscores, so that array must hold at least this
// many.
constexpr i32 PLACES = 10;

}  // namespace

ContextHighscores::ContextHighscores()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    const i32 fovWidth = qel->pQelGraphics->fovWidth, fovHeight = qel->pQelGraphics->fovHeight;
    auto* title = new FadingText({0, float(fovHeight / 2 - 50), 0}, language.getText(HIGHSCORES), global->fontLarge,
                                 0xFFFFFFFF);
    title->alignment += FONT_MIDDLE;
    appendChild(title);
    auto* ok = new MenuItemBack(float(100 - fovWidth / 2), float(50 - fovHeight / 2), 0, language.getText(OK), "");
    ok->setWidth(128);
    appendChild(ok);
    pMoreOptions = new MenuItemButton(float(fovWidth / 2 - 148), float(50 - fovHeight / 2), 0,
                                      language.getText(HIGHSCOREOPTIONSDOTS), "");
    appendChild(pMoreOptions);
}

ContextHighscores::~ContextHighscores() = default;

UColor ContextHighscores::blinkColourAt(double time)
{
    // The sine is mapped from -1..1 to 0..1. At 16 radians per second a full cycle takes about
    // 0.39 seconds; time 0 gives 0.5, halfway between the colours.
    return lerpColor(0xFF80FF00, 0xFFC0FF80, float(0.5 + 0.5 * std::sin(16 * time)));
}

void ContextHighscores::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    blinkColour = blinkColourAt(localTime);
    if (pMoreOptions->wasClicked()) global->pContextManager->push(new ContextHighscoreOptions);
}

void ContextHighscores::renderContents()
{
    ContextMenu::renderContents();
    FontQuad& font = *global->fontMedium;
    const i32 newest = global->profileManager.newestHighscore;
    for (i32 place = 0; place < PLACES; ++place) {
        const HighscoreEntry& entry = global->settings.highscores[place];
        // Rows go downwards from the top: place 0 at y 150, place 9 at -120.
        const float y = float(150 - 30 * place);
        // With newestHighscore at -1 no place matches and the whole table is white.
        const UColor colour = place == newest ? blinkColour : 0xFFFFFFFF;
        font.drawAt(-250, y, 0, colour, FROM_ITS_X, entry.name[0] ? entry.name : "...");
        font.drawAt(0, y, 0, colour, FONT_RIGHT, format("%d", entry.wave));
        font.drawAt(250, y, 0, colour, FONT_RIGHT, formatThousands(entry.score));
    }
}
