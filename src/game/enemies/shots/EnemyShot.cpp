/*
 * Starts a shot at the origin without a picture; constructors such as Egg's fill in both.
 */
#include "game/enemies/shots/EnemyShot.h"

EnemyShot::EnemyShot() : Sprite(0.0, 0.0, nullptr) {}

void EnemyShot::onHitShip(ShipControls*) {}
