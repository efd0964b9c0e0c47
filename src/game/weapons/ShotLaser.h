#pragma once
// The laser: lives one frame, in which it hits the nearest enemy straight above it and draws a
// beam up to it (or past the top of the screen).
#include "game/weapons/PlayerShot.h"

class ShotLaser : public PlayerShot {
public:
    ShotLaser(i32 playerIndex, double x, double y, double angle, i32 nominalDamage);
    ~ShotLaser() override = default;
    void frame() override;

    // The enemy the beam hits: the lowest one above the shot whose circle spans its x.
    Enemy* findTarget() const;

    i32 beamSize;  // skin of the beam texture: 0, 1 from 200 damage, 2 from 400

private:
    // From the shot at (x, y) up to endY; by value, as the screenshot's second drawing repeats it
    // after the shot is gone.
    static void drawBeam(double x, double y, i32 beamSize, double endY);
};
