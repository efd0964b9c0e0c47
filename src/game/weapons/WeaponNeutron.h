#pragma once
// The neutron weapon: zigzags, fewer but heavier, spreading only slightly.
#include "game/weapons/Weapon.h"

class WeaponNeutron : public Weapon {
public:
    static constexpr double INTERVAL = 0.19;

    explicit WeaponNeutron(i32 playerIndex);
    ~WeaponNeutron() override = default;

protected:
    std::span<const ShotPlan> row(i32 index) const override;
    ResourceHandle* sound() const override;
    PlayerShot* makeShot(double x, double y, const ShotPlan& plan) const override;
};
