#pragma once
// The second player's controls page: the same six key items for the second player's bindings. It
// applies nothing on leaving; the bindings are read straight from the settings block.
#include "frontend/screens/ContextMenu.h"

class ContextOptionsControls2 : public ContextMenu {
public:
    ContextOptionsControls2();
};
