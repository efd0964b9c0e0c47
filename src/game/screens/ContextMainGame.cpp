/*
 * The new game pushes itself onto the screen stack, so no pointer is kept.
 */
#include "game/screens/ContextMainGame.h"

#include "game/screens/GameContext.h"

void ContextMainGame::startGame()
{
    (new GameContext())->start();
}
