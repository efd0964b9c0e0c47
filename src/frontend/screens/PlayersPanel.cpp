/*
 * Rebuilds the greeting from the current profile on every tick, so a switch or rename shows
 * without any notice to the panel. The children tick next, then the mouse is tested against the
 * greeting for colour and click. An empty name is checked last and opens the name entry whether or
 * not the mouse is near.
 */
#include "frontend/screens/PlayersPanel.h"

#include "core/screens/ContextManager.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextEnterName.h"
#include "frontend/screens/ContextPlayers.h"
#include "frontend/widgets/FadingText.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"

namespace {

constexpr UColor GREETING_COLOUR = 0xFF80C0FF;
constexpr UColor GREETING_HOVER = 0xFFFFFFFF;
constexpr UColor HINT_COLOUR = 0xFF406080;

}  // namespace

PlayersPanel::PlayersPanel()
{
    // Half the view's height is its upper edge; both lines hang from it. At 480 the greeting is at
    // y = 70 and the hint at 50.
    const float top = float(qel->pQelGraphics->fovHeight / 2);
    pHelloText = new FadingText({0, top - 170, 0}, "", global->fontMedium, GREETING_COLOUR);
    pHelloText->bShadow = false;
    appendChild(pHelloText);
    auto* hint = new FadingText({0, top - 190, 0}, qel->pLanguage->getText(CLICKTOCHANGEPLAYERS), global->fontSmall,
                                HINT_COLOUR);
    hint->bShadow = false;
    appendChild(hint);
}

PlayersPanel::~PlayersPanel() = default;

bool PlayersPanel::isOnGreeting(float x, float y) const
{
    const float yh = pHelloText->position.y;
    // With the greeting at y = 70 this covers 34 < y <= 70, so a click on the hint's line at 50
    // counts too.
    return -100 <= x && x < 100 && yh - 36 < y && y <= yh;
}

void PlayersPanel::tick(double time, double dt)
{
    ProfileManager& profiles = global->profileManager;
    const char* name = profiles.profiles[profiles.currentProfile].name;
    // The name is an argument, never the pattern.
    pHelloText->text = format(qel->pLanguage->getText(HELLO), name);
    QelBase::tick(time, dt);

    // The mouse position is that of the current context, since the panel is not a screen itself.
    const Vector3& mouse = qel->pCurrentContext->mousePosition;
    const bool hovered = isOnGreeting(mouse.x, mouse.y);
    pHelloText->color = hovered ? GREETING_HOVER : GREETING_COLOUR;
    ContextManager& screens = *global->pContextManager;
    if (hovered && qel->pQelInput->isAnyMouseButtonNew()) screens.push(new ContextPlayers);
    if (name[0] == 0) {
        // Tells the settings that the prompt stems from a missing name; it is cleared on a tick
        // that finds a name.
        global->settings.bNamePrompt = 1;
        screens.push(new ContextEnterName);
    } else {
        global->settings.bNamePrompt = 0;
    }
}
