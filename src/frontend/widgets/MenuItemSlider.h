#pragma once
// An integer setting shown as a row of bars, one per unit; every press applies the settings to the
// engine at once, so that a volume is heard while the page is still open.
#include "frontend/widgets/ValueSelector.h"

class MenuItemSlider : public ValueSelector {
public:
    MenuItemSlider(float x, float y, float z, const std::string& caption, const std::string& hint, i32* value,
                   i32 minValue, i32 maxValue);
    void renderValue(float x, float y, float z) override;
    void onClick() override;
};
