#pragma once
// The class of the menu screens: a screen with no behaviour of its own, whose widgets are its
// children.
#include "core/screens/Context.h"

class ContextMenu : public Context {
public:
    ContextMenu() = default;
    ~ContextMenu() override = default;

protected:
    // For screens that show over the one below: that screen as it stands, not ticked.
    void renderScreenBelow()
    {
        if (prev && parent) static_cast<Context*>(prev)->renderFrame();
    }
};
