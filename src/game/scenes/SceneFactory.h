#pragma once
// What the wave script builds: the scene before each star system and the closing scene after the
// game.
#include "core/Types.h"

class Cutscene;

// The scene of star system 0 (the opening scene, where the players join) to 10.
Cutscene* createSystemCutscene(i32 system);
// The burger joint with a fighter for each player who joined, player 0 first. Every fighter
// enters its player's score in the high-score table here and announces the place its entry has
// once both are in.
Cutscene* createClosingCutscene();
