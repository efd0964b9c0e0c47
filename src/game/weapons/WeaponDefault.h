/*
 * Declares a weapon that plugs its own table, sound and shot type into the base class's firing, at
 * most once per 0.15 clock units.
 */
#pragma once
// The default weapon: crystals in a widening fan.
#include "game/weapons/Weapon.h"

class WeaponDefault : public Weapon {
public:
    static constexpr double INTERVAL = 0.15;

    explicit WeaponDefault(i32 playerIndex);
    ~WeaponDefault() override = default;

protected:
    std::span<const ShotPlan> row(i32 index) const override;
    ResourceHandle* sound() const override;
    PlayerShot* makeShot(double x, double y, const ShotPlan& plan) const override;
};
