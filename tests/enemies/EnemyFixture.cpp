/*
 * Registers the loaded game as a global test environment during static initialisation, before the
 * tests run, and puts a player into play at a chosen point.
 */
#include "EnemyFixture.h"

#include "game/players/PlayerShip.h"

namespace {

::testing::Environment* const loadedGame = ::testing::AddGlobalTestEnvironment(new LoadedGame);

}  // namespace

PlayerData* EnemyTest::play(i32 index, double shipX, double shipY)
{
    PlayerData* player = screen->pPlayers[index];
    player->gotoState(PlayerData::PLAYING);
    // Written after the state change, so this position is the one that stays.
    player->pShip->x = shipX;
    player->pShip->y = shipY;
    return player;
}
