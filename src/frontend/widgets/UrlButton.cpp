/*
 * A click stores the button's address in the global object before raising the quit flag, so it is
 * set when the program ends.
 */
#include "frontend/widgets/UrlButton.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"

UrlButton::UrlButton(float x, float y, float z, const std::string& caption, const std::string& hint)
    : MenuItemButton(x, y, z, caption, hint)
{
}

UrlButton::~UrlButton() = default;

void UrlButton::onClick()
{
    MenuItem::onClick();
    global->exitUrl = url;
    global->pContextManager->bQuit = 1;
}
