#pragma once
// Star system 3: the fighter stops at the gas pump, the engine dies, a coin drops.
#include "game/scenes/Cutscene.h"

class CutsceneGasPump : public Cutscene {
public:
    CutsceneGasPump();
    ~CutsceneGasPump() override = default;
    void frame() override;
};
