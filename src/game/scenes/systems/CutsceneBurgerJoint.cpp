/*
 * Sets up the whole scene in its constructor and leaves the running of it to its children. Each
 * fighter polls its own player's input, and the first to finish its climb ends the scene for both.
 */
#include "game/scenes/systems/CutsceneBurgerJoint.h"

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/fighters/CutsceneFighterOpening.h"
#include "game/waves/TextMessage.h"
#include "language/Language.h"

namespace {

constexpr double TEXT_SECONDS = 1000.0;  // as long as anyone waits
constexpr i32 TITLE_BLINK_FRAMES = 10;

}  // namespace

CutsceneBurgerJoint::CutsceneBurgerJoint()
{
    // Fire joins a player here; it does not skip the scene.
    bAnyKeyCloses = 0;
    GameGlobal* game = gameGlobal();
    // Added before the fighters and texts, so that they are drawn over it.
    addProp(320.0, 240.0, game->bmp_burgerJoint->getSurf(0));
    appendChild(new CutsceneFighterOpening(0));
    appendChild(new CutsceneFighterOpening(1));

    auto* title = new TextMessage(game->fontLarge, 100);
    title->setText(qel->pLanguage->getText(CHOOSEPLAYERS1), TEXT_SECONDS, TITLE_BLINK_FRAMES);
    appendChild(title);
    auto* hint = new TextMessage(game->fontSmall, 465);
    hint->setText(qel->pLanguage->getText(CHOOSEPLAYERS2), TEXT_SECONDS, 0);
    appendChild(hint);
}
