#include "game/pickups/Pickup.h"

Pickup::Pickup() : Sprite(0.0, 0.0, nullptr) {}

void Pickup::collect(ShipControls*)
{
    bDead = 1;
}
