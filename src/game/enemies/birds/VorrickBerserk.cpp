/*
 * Adds a one-way switch to the plain bird: the first hit raises its speed and egg rate, and from
 * then on each frame steps the wings two extra times.
 */
#include "game/enemies/birds/VorrickBerserk.h"

VorrickBerserk::VorrickBerserk(double x_, double y_, i32 colour_, double delay)
    : VorrickBasic(x_, y_, colour_, delay)
{
}

void VorrickBerserk::frame()
{
    if (bBerserk) {
        anim.step();
        anim.step();
    }
    VorrickBasic::frame();
}

void VorrickBerserk::takeDamage(i32 damage, i32 playerIndex)
{
    if (!bBerserk) {
        // Felt from the next curve on, since the running segment's step was fixed when it started.
        mover.speed += BERSERK_SPEED_BONUS;
        eggChance /= 4;
        bBerserk = 1;
        onPathEnd();  // one more random point behind the current segment
    }
    VorrickBasic::takeDamage(damage, playerIndex);
}
