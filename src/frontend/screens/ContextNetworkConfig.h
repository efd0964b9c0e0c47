#pragma once
// The last page of the network set-up: the player's country, and Finish, which marks the network
// as configured. The country is written as it changes, so it stays chosen after Cancel too.
#include "frontend/screens/ContextMenu.h"

class CountrySelector;
class MenuItemButton;

class ContextNetworkConfig : public ContextMenu {
public:
    ContextNetworkConfig();
    void tickContents(double time, double dt) override;

    CountrySelector* pCountry;
    MenuItemButton* pFinishButton;
};
