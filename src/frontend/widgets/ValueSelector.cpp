/*
 * tick() turns a mouse press into a step of the value behind pValue, and the draw methods show the
 * result. The skin's width places both the press points and the arrows, measured from the bar's
 * centre. No copy of the value is kept here, so a change made elsewhere shows at the next draw.
 */
#include "frontend/widgets/ValueSelector.h"

#include <algorithm>
#include <cmath>

#include "core/screens/Context.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/ValueText.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"
#include "media/images/Skin.h"

namespace {

constexpr float END_INSET = 24;   // the press points lie this far inside the ends of the bar
constexpr float END_REACH = 26;   // and answer presses closer than this
constexpr float ARROW_INSET = 15;
constexpr char ARROW_LEFT = 7;
constexpr char ARROW_RIGHT = 8;

}  // namespace

ValueSelector::ValueSelector(float x, float y, float z, const std::string& caption, const std::string& hint,
                             i32* value, i32 minValue, i32 maxValue, i32 step)
    : MenuItem(x, y, z, caption, hint), pValue(value), minValue(minValue), maxValue(maxValue), step(step)
{
}

ValueSelector::~ValueSelector() = default;

// Compares in world coordinates and with squared distances, which needs no square root. A distance
// of exactly END_REACH is out of reach.
bool ValueSelector::isMouseNear(float x)
{
    Vector3 end;
    local2world(end, Vector3{x, 0, 0});
    const Vector3& mouse = qel->pCurrentContext->mousePosition;
    const float dx = mouse.x - end.x, dy = mouse.y - end.y, dz = mouse.z - end.z;
    return dx * dx + dy * dy + dz * dz < END_REACH * END_REACH;
}

void ValueSelector::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (bDisabled || !bHovered || !qel->pQelInput->isAnyMouseButtonNew()) return;
    const float w = pSkin->width;
    // With a width of 400 the points lie at -176 and 176. On an unscaled bar narrower than 100 the
    // two reaches overlap, and a press inside both steps down and up again.
    if (isMouseNear(END_INSET - w / 2)) *pValue -= step;
    if (isMouseNear(w / 2 - END_INSET)) *pValue += step;
    *pValue = std::max(*pValue, minValue);
    *pValue = std::min(*pValue, maxValue);
    // Called after the clamp, so a click handler reads the final value.
    onClick();
}

void ValueSelector::render()
{
    MenuItem::render();
    if (bDisabled || highlight <= 0) return;
    const float w = pSkin->width;
    // The arrows fade with the highlight: 0.5 gives alpha 127, which replaces the top byte of the
    // hover colour.
    const UColor alpha = UColor(std::trunc(clampedLerp(0, 255, float(highlight))));
    const UColor colour = (hoverColour & 0x00FFFFFF) | alpha << 24;
    FontQuad* font = global->fontMedium;
    if (*pValue > minValue)
        font->drawAt(position.x - (w / 2 - ARROW_INSET), position.y, position.z, colour, FONT_MIDDLE,
                     std::string(1, ARROW_LEFT));
    if (*pValue < maxValue)
        font->drawAt(position.x + (w / 2 - ARROW_INSET), position.y, position.z, colour, FONT_RIGHT | FONT_MIDDLE,
                     std::string(1, ARROW_RIGHT));
}

void ValueSelector::renderValue(float x, float y, float z)
{
    drawValueText(*this, Vector3{x, y, z}, scale, format("%d", *pValue));
}
