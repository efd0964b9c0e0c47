/*
 * Declares a spawner without fields of its own, so a single shared instance can serve wave after
 * wave.
 */
#pragma once
// The enemy kinds of the running game behind the wave plan's operations.
#include "game/waves/WaveSpawner.h"

class GameSpawner : public WaveSpawner {
public:
    Enemy* vorrickBasic(double x, double y, i32 colour, double delay) override;
    Enemy* vorrickFormation(double homeX, double homeY, i32 colour, double delay) override;
    Enemy* vorrickBerserk(double x, double y, i32 colour, double delay) override;
    Enemy* vorrickAttack(double x, double y, double delay) override;
    Enemy* vorrickUmbrella(double x, double y) override;
    // Takes a double to match the interface, although BigEgg receives an i32.
    Enemy* bigEgg(double x, double y, double speed) override;
    Enemy* asteroid(double x, double y, i32 kind, i32 size, double heading, double minSpeed,
                    double speedRange) override;
    Enemy* flyingSaucer(double x, double y) override;
    Enemy* vorrickBoss(double x) override;
    Enemy* vorrickSarge(double x, double y) override;
    Enemy* motherEgg() override;
    // Both setters expect an enemy made by the matching operation above, vorrickAttack here and
    // asteroid below, and never null.
    void setLeaving(Enemy* attackBird) override;
    void setBouncing(Enemy* asteroid, i32 pieces, i32 sizeStep, double spread) override;
};
