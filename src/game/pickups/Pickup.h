#pragma once
// What destroyed enemies leave behind; a ship collects it by flying into it. Two team pick-ups
// taken close together by both players, once their ships have been apart in the wave, pay both a
// team-play award.
#include "game/objects/Sprite.h"

class ShipControls;

class Pickup : public Sprite {
public:
    static constexpr double TEAM_WINDOW = 0.25;       // seconds between the two players' pick-ups
    static constexpr double TEAM_MIN_DISTANCE = 64.0;  // the ships must have been further apart
    static constexpr i32 TEAM_AWARD_POINTS = 25000;

    Pickup();
    ~Pickup() override = default;
    // The kind's own payout, then the shared collection (kinds end theirs with Pickup::collect).
    // The ship has already had its onPickup.
    virtual void collect(ShipControls* ship);

    u8 bTeamPlay = 0;  // counts toward a team-play award

protected:
    // The bubble a collected coin, atom or gift box leaves in the effects layer.
    void leaveBubble() const;
    // A bonus pop-up for the player with a title row, which pays its points at once.
    static void award(i32 playerIndex, i32 titleRow, i32 points, i32 icon);

private:
    void testTeamPlay();
};
