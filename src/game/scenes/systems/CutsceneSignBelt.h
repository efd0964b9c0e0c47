#pragma once
// Star system 5: the fighter pauses at the seat-belt sign.
#include "game/scenes/Cutscene.h"

class CutsceneSignBelt : public Cutscene {
public:
    CutsceneSignBelt();
    ~CutsceneSignBelt() override = default;
    void frame() override;
};
