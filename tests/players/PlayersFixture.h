#pragma once
// A fresh in-game screen made the running game (without pushing it), on the loaded game, with
// helpers that put players into play, read the pop-ups waiting in a display, and place enemies,
// enemy shots and pick-ups of known shapes. The settings a test may change (detail, difficulty, shared lives) are put back.
#include <functional>
#include <string>
#include <vector>

#include "core/app/SavedSettings.h"
#include "game/GameFixture.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "game/weapons/PlayerShot.h"

// An enemy that records what hits it, on top of the base's own damage.
class ProbeEnemy : public Enemy {
public:
    ProbeEnemy(double x_, double y_, i32 hp = 100)
    {
        pSurface = gameGlobal()->vorrickChain(0)->getSurf(0);
        setPosition(x_, y_);
        hitPoints = hp;
    }
    // Records the shot only: what a shot does to an enemy is the enemy's business.
    void onShot(PlayerShot* shot) override { shotDamage.push_back(shot->damage); }
    void onRammed(ShipControls* ship) override
    {
        ++rammed;
        Enemy::onRammed(ship);
    }
    void takeDamage(i32 damage, i32 playerIndex) override
    {
        damageTaken.push_back(damage);
        lastPlayer = playerIndex;
        if (onDamage) onDamage(*this);
        Enemy::takeDamage(damage, playerIndex);
    }

    std::vector<i32> damageTaken;
    std::vector<i32> shotDamage;
    i32 rammed = 0;
    i32 lastPlayer = -1;
    std::function<void(ProbeEnemy&)> onDamage;  // runs as the damage comes in
};

class PlayersTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (IsSkipped()) return;
        const SavedSettings& settings = game()->settings;
        saved = {settings.detail, settings.difficulty, settings.bSharedLives};
        screen = new GameContext();
        game()->pGameContext = screen;
    }
    void TearDown() override
    {
        delete screen;
        if (!LoadedGame::loaded) return;
        SavedSettings& settings = game()->settings;
        settings.detail = saved.detail;
        settings.difficulty = saved.difficulty;
        settings.bSharedLives = saved.bSharedLives;
        GameTest::TearDown();
    }

    PlayerData* player(i32 index) const { return screen->pPlayers[index]; }
    PlayerShip* ship(i32 index) const { return player(index)->pShip; }
    Hud* hud(i32 index) const { return screen->pHuds[index]; }

    // Straight into play, as when the respawn delay has run out.
    void play(i32 index) const { player(index)->gotoState(PlayerData::PLAYING, 0.0, true); }

    // The pop-ups waiting in a player's display, oldest first, as "title points".
    std::vector<std::string> awards(i32 index) const
    {
        std::vector<std::string> found;
        for (BasicLink* node = hud(index)->messages.firstChild; node; node = node->next) {
            const auto* award = static_cast<const HudAward*>(node);
            found.push_back(award->title + " " + std::to_string(award->points));
        }
        return found;
    }

    ProbeEnemy* addEnemy(double x, double y, i32 hp = 100) const
    {
        auto* enemy = new ProbeEnemy(x, y, hp);
        screen->pEnemies->appendChild(enemy);
        return enemy;
    }

    GameContext* screen = nullptr;
    struct {
        i32 detail, difficulty;
        u8 bSharedLives;
    } saved{};
};
