#pragma once
// The screen object drawn behind the menu screens; never pushed itself. The starfield and the
// camera drift arrive with the menus.
#include "core/ContextBlender.h"

class ContextMenuBackground : public ContextBlender {
public:
    ContextMenuBackground() = default;
};
