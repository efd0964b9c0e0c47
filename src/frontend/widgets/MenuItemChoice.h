#pragma once
// An integer setting shown as one of a run of text rows: row baseRow + value of the current
// language. The rows run from value 0 to the maximum, so a value set outside them from elsewhere
// shows the nearest row of the run, never a text that belongs to something else.
#include "frontend/widgets/ValueSelector.h"

class MenuItemChoice : public ValueSelector {
public:
    MenuItemChoice(float x, float y, float z, const std::string& caption, const std::string& hint, i32* value,
                   i32 minValue, i32 maxValue, i32 baseRow);
    void renderValue(float x, float y, float z) override;
    // The text of the row shown for the current value.
    std::string valueText() const;

    i32 baseRow;  // the text row of value 0
};
