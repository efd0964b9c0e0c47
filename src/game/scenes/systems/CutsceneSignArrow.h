#pragma once
// Star system 4: the fighter shoots past the arrow sign, skids, comes back and takes the turn.
#include "game/scenes/Cutscene.h"

class CutsceneSignArrow : public Cutscene {
public:
    CutsceneSignArrow();
    ~CutsceneSignArrow() override = default;
    void frame() override;
};
