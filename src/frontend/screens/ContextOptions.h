#pragma once
// The options menu: the buttons to the gameplay, controls, graphics and sound pages and, when the
// game speaks several languages, the one that has the next start ask for the language again.
#include "frontend/screens/ContextMenu.h"

class MenuItemButton;

class ContextOptions : public ContextMenu {
public:
    ContextOptions();
    // The children, then the buttons in a fixed order.
    void tickContents(double time, double dt) override;

    MenuItemButton* pGameplay;
    MenuItemButton* pControls;
    MenuItemButton* pGraphics;
    MenuItemButton* pSound;
    MenuItemButton* pLanguage = nullptr;  // only with several languages

private:
    // The language is chosen anew at the next start; this run keeps its own.
    void forgetLanguage();
};
