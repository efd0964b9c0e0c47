#pragma once
// What the game keeps about one of its two players: standing, lives, score, food, missiles and
// coins, the wave's kill figures and the kill streak, the ship and the three weapons. It decides
// the extra lives, the food and coin exchanges, the streak, early-bird and first-kill bonuses and
// what a lost ship costs. Its state is the player's standing.
#include "core/Types.h"
#include "game/objects/GameObject.h"

class PlayerShip;
class Weapon;

class PlayerData : public GameObject {
public:
    enum Standing : i32 { NOT_JOINED = 0, JOINING = 1, PLAYING = 2, OUT = 3 };
    static constexpr i32 MAXWEAPONS = 3;
    static constexpr i64 EXTRA_LIFE_STEP = 1000000;
    static constexpr i32 FOOD_PER_MISSILE = 25;
    static constexpr i32 COINS_PER_TREASURE = 100;

    explicit PlayerData(i32 playerIndex);
    // The ship, then the three weapons.
    ~PlayerData() override;
    // Only while playing: the ship, then the close of a kill streak.
    void frame() override;
    void onStateChanged() override;

    // Joined and not out: joining counts.
    bool isPlaying() const;
    bool hasJoined() const;

    void addScore(i32 points);
    void addFood(i32 amount);
    void addCoins(i32 amount);
    void onKill();
    void shipDestroyed();
    // The weapon in use powers up when chosen again; a newly chosen one takes over its level.
    void switchWeapon(i32 index);

    i32 lives = 3;
    i32 score = 0;
    i32 playerIndex;
    PlayerShip* pShip = nullptr;
    i32 food = 0;
    i32 missiles = 0;
    i32 killsThisWave = 0;
    i32 shotsThisWave = 0;
    // 64-bit: the threshold keeps growing past the largest score without wrapping round.
    i64 nextExtraLife = EXTRA_LIFE_STEP;
    i64 extraLifeStep = EXTRA_LIFE_STEP;
    double lastKillTime = 0.0;
    i32 killStreak = 0;
    double lastPickupTime = 0.0;
    i32 coins = 0;
    Weapon* pWeapon = nullptr;
    Weapon* weapons[MAXWEAPONS] = {};
    i32 bScoreMarker = 0;
    i32 difficulty = 0;

private:
    // A pop-up with an empty second line, handed to the display of the player it pays.
    void award(const char* title, i32 points, i32 icon);
    static void award(i32 player, const char* title, i32 points, i32 icon);
};
