/*
 * Turns a mouse press or a hot key into a click, either at once or by way of a yes/no dialog. The
 * base tick must run first, as it refreshes the bHovered that isTriggered reads. A dialog is given
 * the address of dialogResult, and a later tick finds the answer there and clicks.
 */
#include "frontend/widgets/MenuItemButton.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/screens/ContextDialog.h"
#include "language/Language.h"
#include "media/input/QelInput.h"
#include "media/graphics/Texture.h"

namespace {

constexpr int BUTTON_END = 25;
constexpr int DEFAULT_WIDTH = 200;

}  // namespace

MenuItemButton::MenuItemButton(float x, float y, float z, const std::string& caption, const std::string& hint)
    : MenuItem(x, y, z, caption, hint)
{
    // The base constructor has already made edit-box frames; these replace them, which is why the
    // width has to be set once more.
    setSkin(static_cast<Texture*>(qel->pResourceManager->find("gui-game-button", true)), BUTTON_END, 0, 0,
            BUTTON_END);
    setWidth(DEFAULT_WIDTH);
    captionPlace = CAPTION_CENTRE;
}

MenuItemButton::~MenuItemButton() = default;

bool MenuItemButton::isTriggered() const
{
    const QelInput& input = *qel->pQelInput;
    if (bHovered && input.isAnyMouseButtonNew()) return true;
    if (hotkey == 0) return false;
    // Unlike the mouse press, the hot key works wherever the pointer is.
    for (const platform::KeyPress& press : input.typedKeys)
        if (input.keyToChar(press) == hotkey) return true;
    return false;
}

void MenuItemButton::askFirst()
{
    const Language& language = *qel->pLanguage;
    auto* dialog = new ContextDialog;
    dialog->title = confirmTitle;
    dialog->text = confirmText;
    dialog->firstLabel = language.getText(YES);
    dialog->secondLabel = language.getText(NO);
    // The dialog holds a pointer into this button, so the button must outlive it.
    dialog->pResult = &dialogResult;
    dialog->layout();
    global->pContextManager->push(dialog);
}

void MenuItemButton::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!bDisabled && isTriggered()) {
        if (confirmTitle.empty() && confirmText.empty())
            onClick();
        else
            askFirst();
    }
    // The answer arrives while the dialog is on top; this is the first tick after it.
    if (dialogResult == 0) {
        // The answer is set back to -1 after the click, or every following tick would click again.
        // An answer of 1 matches nothing here and is simply left.
        onClick();
        dialogResult = -1;
    }
}
