#pragma once
// What the game keeps about one of its two players. Its state is the player's standing: 0 not
// joined, 1 joining, 2 playing, 3 out.
#include "game/objects/GameObject.h"

class PlayerData : public GameObject {
public:
    enum Standing : i32 { NOT_JOINED = 0, JOINING = 1, PLAYING = 2, OUT = 3 };

    explicit PlayerData(i32 playerIndex);
    ~PlayerData() override = default;

    // Joined and not out.
    bool isPlaying() const;

    i32 playerIndex;
};
