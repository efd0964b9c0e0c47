#pragma once
// The hall of fame's further options: resetting the scores, after a question.
#include "frontend/screens/ContextMenu.h"

class MenuItemButton;

class ContextHighscoreOptions : public ContextMenu {
public:
    ContextHighscoreOptions();
    ~ContextHighscoreOptions() override;
    void tickContents(double time, double dt) override;

    MenuItemButton* pResetScores;
};
