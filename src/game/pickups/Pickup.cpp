/*
 * Holds the collection steps that pick-ups share: removal, the time stamp for team play, and the
 * bonus pop-ups. A kind's collect does its own payout and then calls Pickup::collect, which stamps
 * the player and checks the pair at once, so the second of two close pick-ups triggers the award.
 */
#include "game/pickups/Pickup.h"

#include <cmath>

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerData.h"
#include "game/players/ShipControls.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "language/Language.h"

namespace {

constexpr i32 TEAM_AWARD_ICON = 5;

}  // namespace

Pickup::Pickup() : Sprite(0.0, 0.0, nullptr) {}

void Pickup::collect(ShipControls* ship)
{
    bDead = 1;
    // Only team pick-ups are stamped, so a coin or food never completes a team pair.
    if (!bTeamPlay) return;
    GameContext* game = gameGlobal()->pGameContext;
    // The stamp must come before the test, which compares the two players' latest times.
    game->pPlayers[ship->playerIndex]->lastPickupTime = game->clock;
    testTeamPlay();
}

void Pickup::testTeamPlay()
{
    GameContext* game = gameGlobal()->pGameContext;
    if (game->countPlaying() != 2 || game->maxTeamDistance <= TEAM_MIN_DISTANCE) return;
    PlayerData* first = game->pPlayers[0];
    PlayerData* second = game->pPlayers[1];
    // Pick-ups at 10.0 and 10.2 seconds make a pair; a gap of exactly 0.25 does not.
    if (std::abs(first->lastPickupTime - second->lastPickupTime) >= TEAM_WINDOW) return;

    for (i32 player = 0; player < GameContext::PLAYER_COUNT; ++player)
        award(player, BONUSTEAMPLAY, TEAM_AWARD_POINTS, TEAM_AWARD_ICON);
    // Both times start afresh, so neither pick-up can make a second pair.
    first->lastPickupTime = 0.0;
    second->lastPickupTime = 0.0;
}

void Pickup::leaveBubble() const
{
    gameGlobal()->pGameContext->pEffects->appendChild(new Sprite(x, y, gameGlobal()->bmp_smokeBubble->getSurf(0)));
}

// Building the HudAward is what adds the points, so a caller must not add them to the score as
// well. The player's display then owns the pop-up.
void Pickup::award(i32 playerIndex, i32 titleRow, i32 points, i32 icon)
{
    GameContext* game = gameGlobal()->pGameContext;
    game->pHuds[playerIndex]->addMessage(
        new HudAward(playerIndex, qel->pLanguage->getText(titleRow), "", points, icon));
}
