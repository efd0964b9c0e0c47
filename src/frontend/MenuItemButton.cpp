#include "frontend/MenuItemButton.h"

MenuItemButton::MenuItemButton(const std::string& caption) : caption(caption) {}

void MenuItemButton::onClick()
{
    bClicked = 1;
}

bool MenuItemButton::wasClicked()
{
    const bool clicked = bClicked != 0;
    bClicked = 0;
    return clicked;
}
