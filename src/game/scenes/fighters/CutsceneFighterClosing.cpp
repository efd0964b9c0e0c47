/*
 * Takes one player's ship through a queued wait and climb, then shows the result over it. The
 * score is entered while the object is being constructed, so building one changes the high-score
 * table. The resulting place is shared state: later entries shift it through onEntryAdded, and the
 * texts read it on each frame after landing. Player 0's fighter has to be built before player 1's,
 * because the newest-place marker is reset by the first and then compared by the second.
 */
#include "game/scenes/fighters/CutsceneFighterClosing.h"

#include <string>

#include "core/screens/ContextManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Qel.h"
#include "core/app/SavedSettings.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Smoke.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/GameContext.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"

namespace {

// Player 1's table name: the profile name cut so that "-2" still fits the 15 characters.
constexpr size_t SECOND_NAME_LENGTH = 13;
constexpr double LANDED_TEXT_DELAY = 1.0;
constexpr double RANKING_X[2] = {160.0, 480.0};
constexpr double RANKING_Y = 100.0;

}  // namespace

CutsceneFighterClosing::CutsceneFighterClosing(i32 playerIndex_) : playerIndex(playerIndex_)
{
    // Player 0 lands at x 214 and player 1 at 427, about the thirds of a 640-wide screen.
    const double landingX = 213.0 * playerIndex + 214.0;
    // Below the screen; the first climb, whose start tangent is unset, starts fast upwards.
    startAt(landingX, 550.0);
    mover.tangentOutX = 0.0;
    mover.tangentOutY = -250.0;
    // Staggers the two ships: player 0 waits 1 second, player 1 waits 3.5.
    waitFor(2.5 * playerIndex + 1.0);
    enterHighscore();
    flyTo(landingX, 240.0);
    setFlamePower(EngineFlame::FULL_POWER);
    gotoState(RISING, 0.0);
}

void CutsceneFighterClosing::enterHighscore()
{
    GameGlobal* game = gameGlobal();
    ProfileManager& profiles = game->profileManager;
    std::string name = profiles.profiles[profiles.currentProfile].name;
    // Both players share the current profile, so the suffix tells their entries apart; a shorter
    // name is kept whole.
    if (playerIndex == 1) name = name.substr(0, SECOND_NAME_LENGTH) + "-2";

    const PlayerData* player = game->pGameContext->pPlayers[playerIndex];
    score = player->score;
    place = game->settings.addHighscore(name.c_str(), player->score, game->pGameContext->wave, player->difficulty,
                                        player->bScoreMarker == 0);

    // The row the high-score screen highlights: the better of the two players' places.
    i32& newest = profiles.newestHighscore;
    // Player 0 overwrites the value even with -1, which clears the last game's marker. Player 1
    // then replaces 5 with 3 or with an equal 5, but leaves 2 alone when placed 4th.
    if (playerIndex == 0) newest = place;
    else if (place >= 0 && (newest == -1 || newest >= place)) newest = place;
}

void CutsceneFighterClosing::onEntryAdded(i32 entryPlace)
{
    // With place 4, an entry at 2 or 4 moves it to 5, while one at 6 changes nothing.
    if (place < 0 || entryPlace < 0 || entryPlace > place) return;
    if (++place >= MAXHIGHSCORES) place = -1;
}

void CutsceneFighterClosing::onPathEnd()
{
    // Guards against a second puff and a restarted text delay once the ship has left RISING.
    if (state != RISING) return;
    setFlamePower(0);
    Context* scene = global->pContextManager->top();
    scene->prependChild(new Smoke(x - 10.0, y + 10.0, 50, 3.0, angles::HALF_PI, angles::PI));
    scene->prependChild(new Smoke(x + 10.0, y + 10.0, 50, 3.0, angles::HALF_PI, angles::PI));
    gotoState(LANDED, LANDED_TEXT_DELAY);
}

void CutsceneFighterClosing::frame()
{
    CutsceneFighter::frame();
    if (state == LANDED) drawTexts();
}

void CutsceneFighterClosing::drawTexts()
{
    GameGlobal* game = gameGlobal();
    if (place >= 0) {
        // Relies on the ranking texts having consecutive ids from RANKING1, in order of place.
        const std::string ranking = format("%s!", qel->pLanguage->getText(RANKING1 + place));
        game->fontLarge->drawText(RANKING_X[playerIndex], RANKING_Y, ranking, FONT_CENTER);
    }
    game->fontMedium->drawText(x, y + 50.0, formatThousands(score), FONT_CENTER);
}
