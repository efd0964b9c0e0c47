#pragma once
// The game's main menu: the front end's main menu, whose start button starts a new game. It stays
// at the bottom of the screen stack for the whole run; when it closes the stack runs empty and the
// program ends.
#include "frontend/screens/ContextMain.h"

class ContextMainGame : public ContextMain {
public:
    ContextMainGame() = default;
    ~ContextMainGame() override = default;

    // A new in-game screen, started on top of the menu.
    void startGame() override;
};
