#pragma once
// The head-up display of one player.
#include "game/objects/GameObject.h"

class Hud : public GameObject {
public:
    explicit Hud(i32 playerIndex);
    ~Hud() override = default;

    i32 playerIndex;
};
