#include "game/screens/ContextMainGame.h"

#include "core/Global.h"
#include "frontend/ContextMenuBackground.h"
#include "game/screens/GameContext.h"

ContextMainGame::ContextMainGame()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    postObject = global->pMenuLayer;
}

void ContextMainGame::startGame()
{
    (new GameContext())->start();
}
