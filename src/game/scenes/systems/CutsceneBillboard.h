#pragma once
// Star system 8: the fighter speeds past a billboard; a police car rises from behind it with its siren on.
#include "game/scenes/systems/PoliceChaseCutscene.h"

class CutsceneBillboard : public PoliceChaseCutscene {
public:
    CutsceneBillboard();
    ~CutsceneBillboard() override = default;
};
