#pragma once
// Star system 6: the fighter races past the speed-limit sign in a cloud of exhaust.
#include "game/scenes/Cutscene.h"

class CutsceneSignSpeedLimit : public Cutscene {
public:
    CutsceneSignSpeedLimit();
    ~CutsceneSignSpeedLimit() override = default;
    void frame() override;
};
