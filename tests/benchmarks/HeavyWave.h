// One of the game's heaviest waves with the real enemy kinds, two ships up, shielded and firing
// as fast as their weapons allow; made again whenever its enemies are gone.
#pragma once

#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/screens/GameContext.h"
#include "game/waves/WavePlan.h"
#include "game/waves/WaveSpawner.h"
#include "game/weapons/Weapon.h"
#include "support/GameHarness.h"

class HeavyWave {
public:
    // Starts the in-game screen (or takes the running one) with both ships up and the wave made.
    HeavyWave(GameHarness& harness_, i32 wave_) : harness(harness_), wave(wave_)
    {
        game = harness.game() ? harness.game() : harness.startGameScreen(2);
        harness.runFrames(60);  // both ships up
        game->pEnemies->destroyChildren();
        make();
        GameContext* field = game;
        const i32* bindings = harness.root()->settings.keyBindings;
        harness.setScript([field, bindings](GameHarness& h, i64 frame) {
            for (i32 player = 0; player < GameContext::PLAYER_COUNT; ++player) {
                PlayerData* data = field->pPlayers[player];
                data->pShip->shieldTime = PlayerShip::SHIELD_FRAMES;
                if (data->pWeapon->canFire() && frame % 2 == player) h.tap(bindings[4 * 2 + player]);
            }
        });
    }
    ~HeavyWave() { harness.setScript(nullptr); }
    HeavyWave(const HeavyWave&) = delete;
    HeavyWave& operator=(const HeavyWave&) = delete;

    // One frame, with the wave made again first when it was cleared.
    void runFrame()
    {
        if (!game->pEnemies->firstChild) make();
        harness.runFrames(1);
    }

    GameContext* game;

private:
    void make()
    {
        game->wave = wave;
        game->stage = (wave - 1) % 10;
        game->system = (wave - 1) / 10;
        WavePlan(*game, WaveSpawner::standard()).createEnemies();
    }

    GameHarness& harness;
    i32 wave;
};
