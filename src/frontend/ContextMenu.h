#pragma once
// The base of the menu screens: a screen with no behaviour of its own.
#include "core/Context.h"

class ContextMenu : public Context {
public:
    ContextMenu() = default;
};
