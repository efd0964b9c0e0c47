/*
 * Adds the bonus times the first player's difficulty: speed 5 with bonus 3 becomes 8 at difficulty
 * 1.
 */
#include "game/enemies/shots/VeteranBonus.h"

#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/screens/GameContext.h"

namespace veteranBonus {

double boosted(double speed, double bonusPerStep)
{
    return speed + bonusPerStep * gameGlobal()->pGameContext->pPlayers[0]->difficulty;
}

}  // namespace veteranBonus
