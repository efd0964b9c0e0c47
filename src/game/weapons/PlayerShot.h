#pragma once
// A player's projectile in the player-shots layer: it knows its owner and its damage, leaves the
// game off screen and hits the first enemy it touches.
#include "game/objects/Sprite.h"

class Enemy;

class PlayerShot : public Sprite {
public:
    PlayerShot(i32 playerIndex, double x, double y);
    ~PlayerShot() override = default;
    // Draws, leaves when off screen, else hits the first enemy it touches.
    void frame() override;
    // Sparks (at full detail) and the end of the shot; the enemy's onShot follows.
    virtual void onHit(Enemy* enemy);

    // The owner's damage divisor: 1 for a rookie, 2 for a veteran.
    static i32 difficultyDivisor(i32 playerIndex);

    i32 playerIndex;
    i32 damage = 100;

protected:
    // The small burst of a hit, at full detail only.
    static void hitSparks(double x, double y);
};
