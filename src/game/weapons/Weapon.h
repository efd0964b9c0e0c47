#pragma once
// One of a player's three weapons. Its power level picks, from the weapon's own table, the shots
// that one press of the fire key releases; the interval keeps presses apart. Never in a layer and
// never framed: the ship asks it to fire.
#include <numbers>
#include <span>

#include "game/objects/GameObject.h"

class PlayerShot;
class ResourceHandle;

class Weapon : public GameObject {
public:
    static constexpr i32 MAX_POWER = 20;
    // The table rows: levels 0-8 each have their own, 9-19 share one, 20 and above share the last.
    static constexpr i32 ROWS = 11;

    // One shot of a pattern: its start beside the ship, its heading (radians) and nominal damage.
    struct ShotPlan {
        i32 dx;
        i32 dy;
        double angle;
        i32 damage;
    };

    // The tables' headings are single-precision radians widened to double.
    static constexpr double radians(double degrees) { return double(float(degrees * std::numbers::pi / 180.0)); }

    Weapon(i32 playerIndex, double fireInterval);
    ~Weapon() override = default;

    // Releases the current level's pattern from the owner's ship; the caller asks canFire first.
    virtual void fire();
    // Raises the level by n and pays the firepower or max-power bonus.
    virtual void powerUp(i32 n);
    virtual bool canFire();

    // The row of the table that a level fires.
    static i32 rowFor(i32 level);
    // The pattern of a level, in the order the shots are made.
    std::span<const ShotPlan> pattern(i32 level) const;

    i32 playerIndex;
    i32 level = 0;
    double fireInterval;
    double nextFireTime = 0.0;

protected:
    // The weapon's table and what it fires with; the base has none.
    virtual std::span<const ShotPlan> row(i32) const { return {}; }
    virtual ResourceHandle* sound() const { return nullptr; }
    virtual PlayerShot* makeShot(double, double, const ShotPlan&) const { return nullptr; }
};
