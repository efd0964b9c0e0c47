#pragma once
// Everything the players shoot at: a sprite that follows a path mover, with hit points, a kill
// score, a table of five pick-up drops and an egg chance, and the operations through which shots,
// ships and blasts hurt it and through which it dies.
#include "game/enemies/base/PathMover.h"
#include "game/objects/Sprite.h"

class PlayerShot;
class ShipControls;

class Enemy : public Sprite {
public:
    // The drop kinds, in the order the death walk tries them.
    enum DropKind : i32 { DROP_ATOM = 0, DROP_GIFTBOX = 1, DROP_ROAST = 2, DROP_COIN = 3, DROP_LEG = 4 };
    static constexpr i32 DROP_KINDS = 5;
    static constexpr i32 RAM_DAMAGE = 500;

    Enemy();
    ~Enemy() override = default;
    // Eases the drawn position halfway to the mover's, then draws. Does not advance the mover.
    void frame() override;

    virtual void onRammed(ShipControls* ship);
    virtual void onShot(PlayerShot* shot);
    // Pays the kill to the player, drops from the table when on screen, and leaves the game.
    virtual void die(i32 playerIndex);
    virtual void takeDamage(i32 damage, i32 playerIndex);
    // The mover's end of path; the enemy classes choose their next move here.
    virtual void onPathEnd() {}

    // The mover and the sprite both at the point; the queued path is dropped.
    void setPosition(double x, double y);
    bool isOnScreen() const { return isOnScreenX() && isOnScreenY(); }

    i32 hitPoints = 100;
    u8 bInvulnerable = 0;
    i32 killScore = 1000;
    i32 dropChance[DROP_KINDS] = {};  // 1 in N per kind; 0 or less: never
    i32 dropCount[DROP_KINDS] = {1, 1, 1, 1, 1};
    u8 bHarmless = 0;  // a ship touching it is not lost
    i32 eggChance = 500;

    // The mover hands its path ends to the enemy.
    class Mover : public PathMover {
    public:
        explicit Mover(Enemy& owner) : owner(owner) {}
        void onPathEnd() override { owner.onPathEnd(); }

    private:
        Enemy& owner;
    };
    Mover mover{*this};

private:
    void dropPickups();
};
