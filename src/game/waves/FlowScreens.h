#pragma once
// The screens that the game opens above itself: the cut-scene and travel screen of a star system,
// the closing scene and high-score table at the end of a game, and the pause dialog over it.
#include "core/Types.h"

class Context;
class GameContext;

class FlowScreens {
public:
    static Context* systemCutscene(i32 system);
    static Context* travelScreen();
    static Context* highscores();
    // The rankings of the players who joined, over the burger joint.
    static Context* closingScene(GameContext& game);
    static Context* pauseDialog(GameContext& game);
};
