#pragma once
// The player's fighter as the game's collisions see it: a sprite that reads the player's bindings
// (and, for the first player, the mouse buttons) into six flags every frame, and loses the ship
// when an enemy shot or an enemy that is not harmless hits it.
#include "game/objects/PingPong.h"
#include "game/objects/Sprite.h"

class Enemy;
class EnemyShot;
class Pickup;

class ShipControls : public Sprite {
public:
    // Key binding actions; a binding is stored at action * 2 + player index.
    enum Action : i32 { ACTION_LEFT = 0, ACTION_RIGHT, ACTION_UP, ACTION_DOWN, ACTION_FIRE, ACTION_ALT_FIRE };

    explicit ShipControls(i32 playerIndex);
    ~ShipControls() override = default;
    // Draws the sprite, then reads this frame's input.
    void frame() override;

    virtual void respawn() {}
    virtual void onShot(EnemyShot* shot);
    virtual void onRammed(Enemy* enemy);
    virtual void onPickup(Pickup*) {}
    virtual void setTrail(bool) {}

    i32 playerIndex;
    bool bMouse;
    bool bUp = false;
    bool bDown = false;
    bool bLeft = false;
    bool bRight = false;
    // Went down in this frame: holding a key fires once.
    bool bFire = false;
    bool bAltFire = false;
    PingPong shieldFrame;
    i32 minX = -1000;
    i32 minY = -1000;
    i32 maxY = 1000;
    i32 maxX = 1000;
    i32 shieldTime = 0;  // frames left in which nothing can hit the ship

private:
    void readInput();
};
