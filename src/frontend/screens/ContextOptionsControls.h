#pragma once
// The first player's controls page: the six key items and, fixed, the key that opens the menu in a
// game. Leaving it hands the settings to the engine; the ship reads its bindings every frame.
#include "frontend/screens/ContextMenu.h"

class MenuItemButton;

class ContextOptionsControls : public ContextMenu {
public:
    ContextOptionsControls();
    void onExit(bool bFinal) override;
    // The children, then the button to the second player's page.
    void tickContents(double time, double dt) override;

    MenuItemButton* pPlayer2 = nullptr;  // not offered: the second player's page opens from nowhere
};
