#pragma once
// The screen of one game: the players' data and displays, the sky, the announcement lines and the
// seven object layers, framed in a fixed order that is also the drawing order from back to front.
// Its state machine is the wave script; the tick pass only advances clocks and state machines.
#include "game/objects/PingPong.h"
#include "game/screens/GameScreen.h"
#include "game/waves/WaveTitleRecord.h"

class Hud;
class ObjectGroup;
class PlayerData;
class SkyBackground;
class TextMessage;

class GameContext : public GameScreen {
public:
    // The states of the wave script.
    enum WaveState : i32 {
        NEW_WAVE = 1,
        ANNOUNCE = 2,
        WAVE_ON = 3,
        WAVE_CLEARED = 4,
        NEW_SYSTEM = 5,
        APPROACH = 6,
        SYSTEM_CLEARED = 7,
        GAME_OVER = 8,
        END_OF_GAME = 9,
    };
    static constexpr i32 LAST_SYSTEM = 10;
    static constexpr double WARP_SPEED = -32.0;
    static constexpr i32 PLAYER_COUNT = 2;
    static constexpr i32 MESSAGE_COUNT = 3;
    static constexpr i32 DROP_KINDS = 5;

    GameContext();
    // Members and layers, then the menu music starts again.
    ~GameContext() override;
    void tickContents(double time, double dt) override;
    void frame() override;
    // The game's sounds stop while another screen lies above it and go on when it is back on top;
    // a game popped from under another screen stops them for good.
    void onEnter(bool bFirstTime) override;
    void onExit(bool bFinal) override;
    // The wave script: the handler of the state just entered.
    void onStateChanged() override;

    // Makes this the running game, pushes it, keeps it finished until a player joins and starts
    // the wave script.
    void start();
    i32 countPlaying() const;
    // A playing player (either with equal chance when both play), or -1.
    i32 randomPlayer() const;
    // Between star systems: players back to joining, every layer but the enemies emptied, the
    // announcement lines hidden.
    void clearField();
    // The mystery and charity bonuses and the per-wave resets, as a wave is announced.
    void onWaveStart();
    // The efficiency and destroyer bonuses of a cleared wave.
    void onWaveCleared();

    PlayerData* pPlayers[PLAYER_COUNT] = {};
    Hud* pHuds[PLAYER_COUNT] = {};
    SkyBackground* pSky = nullptr;
    TextMessage* pMessages[MESSAGE_COUNT] = {};
    ObjectGroup* pEnemies = nullptr;
    ObjectGroup* pEnemyShots = nullptr;
    ObjectGroup* pPlayerShots = nullptr;
    i32 wave = 0;
    i32 stage = 0;
    i32 system = 0;
    ObjectGroup* pTrails = nullptr;
    ObjectGroup* pEffects = nullptr;
    ObjectGroup* pExplosions = nullptr;
    ObjectGroup* pPickups = nullptr;
    i32 formationMinX = 640;
    i32 formationMaxX = 0;
    PingPong formationSway;
    u8 bFirstKillOpen = 1;
    u8 bMissileThisWave = 0;
    u8 bMissileThisSystem = 0;
    u8 bDroppedThisWave[DROP_KINDS] = {};
    double waveStartTime = 0.0;
    WaveTitleRecord waveTitles[WaveTitleRecord::WAVE_COUNT + 1];  // by wave number; 0 unused
    u8 bCompleted = 0;
    u8 bMissileThisGame = 0;
    double maxTeamDistance = 0.0;

private:
    // The members in their fixed order of ticking and framing.
    template <typename Visit>
    void forEachMember(Visit visit);
    void swayFormation();
    void measureTeamDistance();
    void sendBurningAsteroid();
    void testEndOfWave();
    void testPause();
    void drawDebugLine();

    void newWave();
    void announce();
    void newSystem();
    void approach();
    void systemCleared();
    void gameOver();
    void endOfGame();
    // Pays a bonus pop-up to a player and hands it to the player's display.
    void award(i32 player, i32 titleRow, i32 points, i32 icon);

    // When a completed game ends: the screen clock at which the closing screens follow.
    double endOfGameAt = 0.0;
};
