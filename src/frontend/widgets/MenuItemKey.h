#pragma once
// One key binding of the settings block: while the mouse is over the item, the first input slot
// that goes down (a key, a controller direction or button, a mouse movement or button) becomes the
// binding, and is taken away from every other binding of both players. Escape is never bound: it
// goes on to close the screen.
#include "frontend/widgets/MenuItem.h"

class MenuItemKey : public MenuItem {
public:
    MenuItemKey(float x, float y, float z, const std::string& caption, const std::string& hint, i32* binding);
    ~MenuItemKey() override;
    void tick(double time, double dt) override;
    // The bound slot's name in the current language.
    void renderValue(float x, float y, float z) override;
    std::string valueText() const;

    i32* pBinding;  // not owned: an entry of SavedSettings::keyBindings
};
