#pragma once
// The button that also closes its screen: Back, OK, Done, Cancel, Quit.
#include "frontend/widgets/MenuItemButton.h"

class MenuItemBack : public MenuItemButton {
public:
    MenuItemBack(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItemBack() override;
    // Finishes the top screen, which is the button's own, as only the top screen is ticked.
    void onClick() override;
};
