/*
 * Shows an integer setting as a text row chosen by its value, on top of what ValueSelector does
 * with that value.
 */
#include "frontend/widgets/MenuItemChoice.h"

#include <algorithm>

#include "core/engine/Qel.h"
#include "frontend/widgets/ValueText.h"
#include "language/Language.h"

MenuItemChoice::MenuItemChoice(float x, float y, float z, const std::string& caption, const std::string& hint,
                               i32* value, i32 minValue, i32 maxValue, i32 baseRow)
    : ValueSelector(x, y, z, caption, hint, value, minValue, maxValue, 1), baseRow(baseRow)
{
}

std::string MenuItemChoice::valueText() const
{
    // With baseRow 100 and a maximum of 3, a value of 7 shows row 103 and -1 shows row 100. The
    // inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    return qel->pLanguage->getText(baseRow + std::clamp(*pValue, 0, std::max(maxValue, 0)));
}

void MenuItemChoice::renderValue(float x, float y, float z)
{
    drawValueText(*this, Vector3{x, y, z}, scale, valueText());
}
