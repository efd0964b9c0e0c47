#include "game/players/PlayerData.h"

PlayerData::PlayerData(i32 playerIndex_) : playerIndex(playerIndex_) {}

bool PlayerData::isPlaying() const
{
    return state != NOT_JOINED && state != OUT;
}
