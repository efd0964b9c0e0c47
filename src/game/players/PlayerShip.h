#pragma once
// The fighter in play: it chases a target point that the keys and the mouse push about with
// momentum and friction inside a fixed area, banks, burns two engine flames, is shielded for a
// while after each respawn, fires the current weapon, launches missiles and meets the pick-ups,
// the enemies and the enemy shots, in that order.
#include "game/effects/EngineFlame.h"
#include "game/players/ShipControls.h"

class PlayerShip : public ShipControls {
public:
    static constexpr i32 SHIELD_FRAMES = 50;
    static constexpr i32 RECOIL = 10;

    explicit PlayerShip(i32 playerIndex);
    ~PlayerShip() override = default;
    void frame() override;
    // Back into play from below the field, shielded.
    void respawn() override;
    void setTrail(bool on) override;

    i32 vx = 0;
    i32 vy = 0;
    i32 bank = 4;  // 0-8, 4 level: the image of the fighter chain
    i32 targetX;
    i32 targetY = 400;
    // Left and right. Embedded, so they go with the ship as members, never through destroy
    // (which deletes the object itself).
    EngineFlame flames[2];

private:
    void steer();
    void fireWeapon();
    void launchMissile();
    void meetPickups();
    void meetEnemies();
};
