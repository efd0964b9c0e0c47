#pragma once
// The game's main menu: stays at the bottom of the screen stack for the whole run and starts a
// new game on request; when it closes the stack runs empty and the program ends.
#include "frontend/ContextMenu.h"

class ContextMainGame : public ContextMenu {
public:
    // Drawn over the shared menu background, under the menu layer.
    ContextMainGame();
    ~ContextMainGame() override = default;

    // A new in-game screen, started on top of the menu.
    virtual void startGame();
};
