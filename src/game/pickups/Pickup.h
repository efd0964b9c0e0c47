#pragma once
// What destroyed enemies leave behind; a ship collects it by flying into it. Collecting stamps the
// player's pick-up time, and two team pick-ups taken close together by both players pay both a
// team-play award.
#include "game/objects/Sprite.h"

class ShipControls;

class Pickup : public Sprite {
public:
    Pickup();
    ~Pickup() override = default;
    // The kind's own payout, then the shared collection. The ship has already had its onPickup.
    virtual void collect(ShipControls* ship);

    u8 bTeamPlay = 0;  // counts toward a team-play award
};
