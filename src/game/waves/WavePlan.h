#pragma once
// The enemies of each wave, by stage and star system: rows, formations, showers, flights, swarms,
// the belt, the bonus saucer and the boss waves. Every random number is drawn here in a fixed
// order; the spawner makes the enemies and the plan tunes, places and queues them.
#include "core/Types.h"

class Enemy;
class GameContext;
class WaveSpawner;

class WavePlan {
public:
    static constexpr i32 BELT_SYSTEM = 5;

    WavePlan(GameContext& game, WaveSpawner& spawner);

    // The enemies of the game's current wave, appended to its enemies layer.
    void createEnemies();

private:
    void belt();
    void row();
    void formation();
    void shower();
    void umbrellas();
    void flights();
    void eggsAndZigzags();
    void berserks();
    void swarm();
    void terminators();
    void bouncingAsteroid();
    void bonusWave();
    void bossWave();

    // Appends the enemy, when there is one, to the enemies layer.
    Enemy* add(Enemy* enemy);
    void zigzag(i32 birds, double eggChance);
    void berserk(double homeX, double homeY);
    i32 burning() const;

    GameContext& game;
    WaveSpawner& spawner;
};
