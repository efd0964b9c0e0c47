#pragma once
// The main menu: the logo, the players panel and the buttons that start a game, open the hall of
// fame and the credits, or quit. It stays at the bottom of the menus for the whole run; closing it
// ends the program, and Escape asks first.
#include "frontend/screens/ContextMenu.h"

class MenuItemButton;

class ContextMain : public ContextMenu {
public:
    ContextMain();
    ~ContextMain() override;
    // The children, the crash request (Ctrl+Alt+X), then the buttons in a fixed order.
    void tickContents(double time, double dt) override;
    // What the start button does: nothing here; the game's main menu starts a game.
    virtual void startGame();

    MenuItemButton* pStartGame;
    MenuItemButton* pHighscores;
    MenuItemButton* pOptions;
    MenuItemButton* pCredits;
};
