#pragma once
// An integer setting edited in place through a pointer into the settings block: a press near the
// left end of the bar steps it down, near the right end up, and every press on the item counts as
// a click. The value is clamped to its bounds at each press, never before.
#include "frontend/widgets/MenuItem.h"

class ValueSelector : public MenuItem {
public:
    ValueSelector(float x, float y, float z, const std::string& caption, const std::string& hint, i32* value,
                  i32 minValue, i32 maxValue, i32 step);
    ~ValueSelector() override;
    void tick(double time, double dt) override;
    // The item, then, while it is highlighted, an arrow at each end the value can still move to.
    void render() override;
    // The number.
    void renderValue(float x, float y, float z) override;

    i32* pValue;  // not owned
    i32 minValue;
    i32 maxValue;
    i32 step;

private:
    // True when the mouse lies within reach of the item's point at x along its bar.
    bool isMouseNear(float x);
};
