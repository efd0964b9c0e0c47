#pragma once
// The credits over the star field: the lines rise for a minute, with the program's version in the
// bottom-right corner. A fire key, a mouse button or Escape closes it earlier.
#include "frontend/screens/ContextMenu.h"

class ContextCreditsScroller;

class ContextCredits : public ContextMenu {
public:
    ContextCredits();
    ~ContextCredits() override;

    ContextCreditsScroller* pScroller;
};
