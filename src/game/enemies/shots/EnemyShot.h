#pragma once
// What the enemies throw at the players. A ship that touches one is lost; the shot flies on.
#include "game/objects/Sprite.h"

class ShipControls;

class EnemyShot : public Sprite {
public:
    EnemyShot();
    ~EnemyShot() override = default;
    // Called by the ship after it has been hit; no shot of the game reacts.
    virtual void onHitShip(ShipControls* ship);
};
