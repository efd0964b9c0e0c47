#pragma once
// The players screen over the main menu: the profiles in a list where a click picks the current
// one, Add (which opens the name entry and closes this screen), Delete (after a question) and Done.
#include "frontend/screens/ContextMenu.h"

class MenuItemButton;

class ContextPlayers : public ContextMenu {
public:
    static constexpr i32 MOST_PROFILES_MADE = 8;

    ContextPlayers();
    ~ContextPlayers() override;
    void tickContents(double time, double dt) override;
    // The screen below, the panel and buttons, then one line per profile.
    void renderContents() override;

    // The lower edge of row i: the row covers -150 <= x < 150 and y < my <= y + 30.
    static float rowBottom(i32 row) { return 120.0f - 30.0f * float(row); }

    MenuItemButton* pAdd;
    MenuItemButton* pDelete;
};
