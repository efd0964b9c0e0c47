#pragma once
// The great egg of the last wave of some star systems. It sinks in to hang at the centre of the
// upper field firing rings of zigzag shots, later aimed bursts. Each time its hit points run out
// its shell cracks one stage further: a new store of hit points, an atom, and at some stages a
// ring of escort birds. At its sixth crack it bursts loose and roams. In the early systems it
// gives up after a few cracks and flies off; destroyed, it pays an end bonus to every player.
#include "game/enemies/base/Enemy.h"

class MotherEgg : public Enemy {
public:
    enum State : i32 { ARRIVING = 1, HANGING = 2, LEAVING = 3 };
    static constexpr i32 LAST_STAGE = 6;
    static constexpr i32 HIT_PAY = 100;
    static constexpr i32 LIFE_BONUS = 25000;
    static constexpr i32 MISSILE_BONUS = 10000;
    static constexpr i32 FIRE_PERIOD = 50;  // frames between rings
    static constexpr i32 BURST_HALF = 25;   // frames on, then frames off, of the aimed bursts
    static constexpr i32 BURST_SHOT_PERIOD = 4;
    static constexpr double RING_SPEED = 5.0;
    static constexpr double AIMED_SPEED = 10.0;

    MotherEgg();
    ~MotherEgg() override = default;
    void frame() override;
    // Pays the end bonus to every playing player, then the kill.
    void die(i32 playerIndex) override;
    void takeDamage(i32 damage, i32 playerIndex) override;
    void onPathEnd() override;
    void onStateChanged() override;

    // A ring of zigzag shots a step apart (the single-precision pi/2, pi/4 or pi/8) from a random
    // base angle, until the steps reach a full turn.
    void fireRing(double step);
    // The escort rings of the cracks.
    void releaseRingA();
    void releaseRingB();
    void releaseRingC();

    i32 stage = 0;  // cracks so far; also the picture

private:
    void fire();
    void fireAimed();
    void crack();
    void queueRoamingPoint();
    void releaseEscort(double angle, double startY, double ringX, double ringY);
};
