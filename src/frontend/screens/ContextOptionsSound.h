#pragma once
// The sound page: audio quality (used from the next start), the sound and music volumes (heard at
// every press of their sliders) and music during play. The settings reach the engine again when
// the page closes.
#include "frontend/screens/ContextMenu.h"

class ContextOptionsSound : public ContextMenu {
public:
    ContextOptionsSound();
    void onExit(bool bFinal) override;
};
