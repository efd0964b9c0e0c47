/*
 * Extends the click of a button: the base sets the click flag and plays the sound, then the top
 * context, if there is one, is marked finished.
 */
#include "frontend/widgets/MenuItemBack.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"

MenuItemBack::MenuItemBack(float x, float y, float z, const std::string& caption, const std::string& hint)
    : MenuItemButton(x, y, z, caption, hint)
{
}

MenuItemBack::~MenuItemBack() = default;

void MenuItemBack::onClick()
{
    MenuItem::onClick();
    if (Context* top = global->pContextManager->top()) top->bFinished = 1;
}
