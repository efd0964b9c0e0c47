#pragma once
// The graphics page: detail on the left, the display options in a framed column on the right. The
// settings reach the engine once, when the page closes (Back or Escape); the display is rebuilt
// only when the mode, full screen or v-sync changed.
#include "frontend/screens/ContextMenu.h"

class ContextOptionsGraphics : public ContextMenu {
public:
    ContextOptionsGraphics();
    void onExit(bool bFinal) override;
};
