#include "frontend/widgets/MenuItemSlider.h"

#include "core/app/Global.h"
#include "frontend/widgets/ValueText.h"

namespace {

constexpr float FIRST_BAR = -60;  // in the item's own units, from its centre
constexpr float BAR_SPACING = 5;

}  // namespace

MenuItemSlider::MenuItemSlider(float x, float y, float z, const std::string& caption, const std::string& hint,
                               i32* value, i32 minValue, i32 maxValue)
    : ValueSelector(x, y, z, caption, hint, value, minValue, maxValue, 1)
{
}

// The bars follow the item's own transform; the point given is not used.
void MenuItemSlider::renderValue(float, float, float)
{
    const Vector3 unitScale{1, 1, 1};  // the bars keep their size: only the rotation is the item's
    for (i32 i = 0; i < *pValue; ++i) {
        Vector3 bar;
        local2world(bar, Vector3{FIRST_BAR + BAR_SPACING * float(i), 0, 0});
        drawValueText(*this, bar, unitScale, "|");
    }
}

void MenuItemSlider::onClick()
{
    ValueSelector::onClick();
    applySettings();
}
