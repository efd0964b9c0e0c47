#pragma once
// The value text of a value widget, centred on a point with the item's rotation, the given scale
// and the item's current colour, shadowed when the item draws shadows.
#include <string_view>

#include "platform/gfx/Vector3.h"

class MenuItem;

void drawValueText(MenuItem& item, const Vector3& at, const Vector3& scale, std::string_view text);
