#pragma once
// Star system 10: the fighter stands before the police car and gets a piece of the officer's mind.
#include "game/scenes/Cutscene.h"

class CutsceneCursing : public Cutscene {
public:
    CutsceneCursing();
    ~CutsceneCursing() override = default;
    void frame() override;
};
