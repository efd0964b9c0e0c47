#pragma once
// The class of the menu screens: a screen with no behaviour of its own, whose widgets are its
// children.
#include "core/Context.h"

class ContextMenu : public Context {
public:
    ContextMenu() = default;
    ~ContextMenu() override = default;
};
