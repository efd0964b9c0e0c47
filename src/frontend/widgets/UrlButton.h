#pragma once
// A button that ends the program and leaves an address or document for the window shell to open
// once the program has shut down.
#include "frontend/widgets/MenuItemButton.h"

class UrlButton : public MenuItemButton {
public:
    UrlButton(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~UrlButton() override;
    void onClick() override;

    std::string url;
};
