#pragma once
// The opening scene before the first star system, where the players join: a fighter for each
// player waits at the burger joint for its player's fire key; the first one to climb off the
// screen ends the scene.
#include "game/scenes/Cutscene.h"

class CutsceneBurgerJoint : public Cutscene {
public:
    CutsceneBurgerJoint();
    ~CutsceneBurgerJoint() override = default;
};
