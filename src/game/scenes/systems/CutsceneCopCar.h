#pragma once
// Star system 9: the police car chases the fighter up the screen with its siren on.
#include "game/scenes/systems/PoliceChaseCutscene.h"

class CutsceneCopCar : public PoliceChaseCutscene {
public:
    CutsceneCopCar();
    ~CutsceneCopCar() override = default;
};
