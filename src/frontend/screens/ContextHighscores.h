#pragma once
// The hall of fame: the ten best scores with name and wave, the newest one blinking, and a button
// to the screen that resets them.
#include "frontend/screens/ContextMenu.h"
#include "media/graphics/UColor.h"

class MenuItemButton;

class ContextHighscores : public ContextMenu {
public:
    ContextHighscores();
    ~ContextHighscores() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The newest entry's colour at a time of the screen's clock: green to pale green and back.
    static UColor blinkColourAt(double time);

    UColor blinkColour = 0xFFFFFFFF;
    MenuItemButton* pMoreOptions;
};
