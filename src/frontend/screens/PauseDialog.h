#pragma once
// The in-game menu over the star field: resume the game, or quit it after a question. The game
// pushes it over its screen; quitting finishes that screen too.
#include "frontend/screens/ContextMenu.h"

class MenuItemButton;

class PauseDialog : public ContextMenu {
public:
    // The paused screen is the one the dialog is pushed over unless another is named.
    explicit PauseDialog(Context* pausedScreen = nullptr);
    ~PauseDialog() override;
    void tickContents(double time, double dt) override;

    MenuItemButton* pResume;
    MenuItemButton* pQuitGame;

private:
    Context* pausedScreen() const;

    Context* pPausedScreen;  // not owned; lies below the dialog while it is open
};
