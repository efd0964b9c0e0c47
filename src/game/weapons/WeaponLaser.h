#pragma once
// The laser: beams that strike the nearest enemy above at once.
#include "game/weapons/Weapon.h"

class WeaponLaser : public Weapon {
public:
    static constexpr double INTERVAL = 0.11;

    explicit WeaponLaser(i32 playerIndex);
    ~WeaponLaser() override = default;

protected:
    std::span<const ShotPlan> row(i32 index) const override;
    ResourceHandle* sound() const override;
    PlayerShot* makeShot(double x, double y, const ShotPlan& plan) const override;
};
