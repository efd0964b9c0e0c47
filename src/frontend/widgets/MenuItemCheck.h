#pragma once
// A check box for a one-byte flag of the settings block: a new press of any mouse button over it
// turns the flag over (it holds 0 or 1 afterwards, and no byte beside it is touched), then clicks.
#include "frontend/widgets/MenuItem.h"

class MenuItemCheck : public MenuItem {
public:
    MenuItemCheck(float x, float y, float z, const std::string& caption, const std::string& hint, u8* value);
    ~MenuItemCheck() override;
    void tick(double time, double dt) override;
    // The item, then the check mark on it while the flag is set.
    void render() override;

    u8* pValue;  // not owned
};
