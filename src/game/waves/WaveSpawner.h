#pragma once
// Makes the enemies of the wave plan, one operation per kind with the kind's own constructor
// arguments, so that the plan can be followed apart from the kinds. The plan draws its random
// numbers in their fixed order around the constructors and then tunes and places what it was
// given; an operation that answers null leaves that enemy out (the plan's draws are made all the
// same). The running game uses the standard spawner.
#include "core/Types.h"

class Enemy;

class WaveSpawner {
public:
    virtual ~WaveSpawner() = default;

    // The spawner of the running game: every kind as the game has it.
    static WaveSpawner& standard();

    virtual Enemy* vorrickBasic(double x, double y, i32 colour, double delay) = 0;
    virtual Enemy* vorrickFormation(double homeX, double homeY, i32 colour, double delay) = 0;
    virtual Enemy* vorrickBerserk(double x, double y, i32 colour, double delay) = 0;
    virtual Enemy* vorrickAttack(double x, double y, double delay) = 0;
    virtual Enemy* vorrickUmbrella(double x, double y) = 0;
    virtual Enemy* bigEgg(double x, double y, double speed) = 0;
    virtual Enemy* asteroid(double x, double y, i32 kind, i32 size, double heading, double minSpeed,
                            double speedRange) = 0;
    virtual Enemy* flyingSaucer(double x, double y) = 0;
    virtual Enemy* vorrickBoss(double x) = 0;
    virtual Enemy* vorrickSarge(double x, double y) = 0;
    virtual Enemy* motherEgg() = 0;

    // Settings of one kind only: an attack bird that leaves once outside the field and moving
    // away; an asteroid that bounces off the edges and breaks into pieces.
    virtual void setLeaving(Enemy* attackBird) = 0;
    virtual void setBouncing(Enemy* asteroid, i32 pieces, i32 sizeStep, double spread) = 0;
};
