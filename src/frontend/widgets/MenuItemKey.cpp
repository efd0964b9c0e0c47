/*
 * Waits for a new input slot while the mouse is over the item, stores it through pBinding and
 * shows its name as the item's value.
 */
#include "frontend/widgets/MenuItemKey.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/ValueText.h"
#include "media/input/QelInput.h"

namespace {

constexpr i32 SLOT_NONE = 0;
constexpr i32 SLOT_ESCAPE = 1;

}  // namespace

MenuItemKey::MenuItemKey(float x, float y, float z, const std::string& caption, const std::string& hint,
                         i32* binding)
    : MenuItem(x, y, z, caption, hint), pBinding(binding)
{
}

MenuItemKey::~MenuItemKey() = default;

void MenuItemKey::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bHovered) return;
    const i32 slot = qel->pQelInput->getNewKey();
    if (slot == SLOT_NONE || slot == SLOT_ESCAPE) return;
    // The clearing has to come before the store: pBinding points into this same array, so the
    // reverse order would wipe out the slot just bound.
    for (i32& binding : global->settings.keyBindings)
        if (binding == slot) binding = SLOT_NONE;
    *pBinding = slot;
}

std::string MenuItemKey::valueText() const
{
    const i32 slot = *pBinding;
    // A number outside the range gives an empty text instead of being used as an index.
    return slot >= 0 && slot < INPUT_SLOT_COUNT ? qel->pQelInput->keyNames[slot] : "";
}

void MenuItemKey::renderValue(float x, float y, float z)
{
    drawValueText(*this, Vector3{x, y, z}, scale, valueText());
}
