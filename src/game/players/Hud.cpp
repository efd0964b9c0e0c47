#include "game/players/Hud.h"

Hud::Hud(i32 playerIndex_) : playerIndex(playerIndex_) {}
