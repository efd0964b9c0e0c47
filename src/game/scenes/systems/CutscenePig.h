#pragma once
// Star system 2: a pig falls into the fighter's way past the attention sign; the fighter swerves round it.
#include "game/scenes/Cutscene.h"

class CutscenePig : public Cutscene {
public:
    CutscenePig();
    ~CutscenePig() override = default;
    void frame() override;

    Sprite* pig = nullptr;
};
