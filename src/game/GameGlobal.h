#pragma once
// The game's root object: the application root object plus the game's own resource handles, the
// in-game screen and the game camera's position.
#include "core/Global.h"

class GameContext;
class QelBase;

class GameGlobal : public Global {
public:
    GameGlobal();
    ~GameGlobal() override;

    void setupResources() override;

    GameContext* pGameContext = nullptr;      // the in-game screen; none outside a game
    QelBase* pGameResources = nullptr;        // owns the game's resource handles
    float cameraX = 0.0f;
    float cameraY = 0.0f;
};
