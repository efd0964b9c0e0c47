#pragma once
// A plain bird that goes berserk at its first hit: faster, four times as many eggs and a wing
// beat three times as fast.
#include "game/enemies/birds/VorrickBasic.h"

class VorrickBerserk : public VorrickBasic {
public:
    static constexpr double BERSERK_SPEED_BONUS = 5.0;

    VorrickBerserk(double x, double y, i32 colour, double delay);
    ~VorrickBerserk() override = default;
    void frame() override;
    void takeDamage(i32 damage, i32 playerIndex) override;

    u8 bBerserk = 0;
};
