#include "game/GameGlobal.h"

GameGlobal::GameGlobal() = default;

// The in-game screen and the game's resource node are deleted here once the game builds them.
GameGlobal::~GameGlobal() = default;

void GameGlobal::setupResources()
{
    // The game's assets and its first screens are set up here once the game is built.
}
