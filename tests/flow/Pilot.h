#pragma once
// Plays the game as a player would, through the keys: at the main menu it names a player, in the
// opening scene each of its players presses fire, in a wave each ship steers under the nearest
// enemy on screen and taps fire (one new press per shot, as the weapon's interval allows), and the
// closing screens are pressed away. No missile is launched. With keepAlive a test-only hook holds
// each ship's respawn shield up, which leaves the damage path to the enemies alone.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/screens/ContextManager.h"
#include "frontend/screens/ContextEnterName.h"
#include "frontend/screens/ContextHighscores.h"
#include "game/GameGlobal.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/scenes/Cutscene.h"
#include "game/scenes/systems/CutsceneBurgerJoint.h"
#include "game/screens/EndingScreen.h"
#include "game/screens/EndingTextScreen.h"
#include "game/screens/GameContext.h"
#include "game/weapons/Weapon.h"
#include "platform/input/KeyCodes.h"
#include "support/GameHarness.h"

class Pilot {
public:
    Pilot(i32 players, bool keepAlive) : players(players), keepAlive(keepAlive) {}

    // Hands the harness a script that flies every frame.
    void takeOver(GameHarness& harness)
    {
        harness.setScript([this](GameHarness& h, i64 frame) { fly(h, frame); });
    }

    void fly(GameHarness& h, i64 frame)
    {
        const i32* bindings = h.root()->settings.keyBindings;
        auto key = [bindings](i32 action, i32 player) { return bindings[action * 2 + player]; };
        Context* top = h.stack()->top();

        if (dynamic_cast<ContextEnterName*>(top)) {
            if (frame % 4 == 0) h.tap(platform::KEY_A);
            if (frame % 4 == 2) h.tap(platform::KEY_RETURN);
            return;
        }
        if (dynamic_cast<CutsceneBurgerJoint*>(top)) {
            // Each joins with a fresh press, one after the other.
            if (frame % 10 == 0 && joinPresses < players) h.tap(key(ShipControls::ACTION_FIRE, joinPresses++));
            return;
        }
        GameContext* running = h.game();
        const bool closingScene =
            dynamic_cast<Cutscene*>(top) && running && running->state == GameContext::END_OF_GAME;
        if (dynamic_cast<EndingTextScreen*>(top) || dynamic_cast<EndingScreen*>(top) ||
            dynamic_cast<ContextHighscores*>(top) || closingScene) {
            if (top != lastShown) {
                lastShown = top;
                shown.push_back(dynamic_cast<EndingTextScreen*>(top)    ? "EndingTextScreen"
                                : dynamic_cast<EndingScreen*>(top)      ? "EndingScreen"
                                : dynamic_cast<ContextHighscores*>(top) ? "ContextHighscores"
                                                                        : "Cutscene");
            }
            if (frame % 50 == 0) h.tap(platform::KEY_ESCAPE);
            return;
        }
        auto* game = dynamic_cast<GameContext*>(top);
        for (i32 player = 0; player < GameContext::PLAYER_COUNT; ++player) {
            h.release(key(ShipControls::ACTION_LEFT, player));
            h.release(key(ShipControls::ACTION_RIGHT, player));
        }
        if (!game) return;
        for (i32 player = 0; player < GameContext::PLAYER_COUNT; ++player) {
            PlayerData* data = game->pPlayers[player];
            if (data->state != PlayerData::PLAYING) continue;
            PlayerShip* ship = data->pShip;
            if (keepAlive) ship->shieldTime = PlayerShip::SHIELD_FRAMES;
            const Enemy* target = nearestAbove(*game, ship->x, ship->y);
            if (!target) continue;
            if (target->x < ship->x - 6) h.press(key(ShipControls::ACTION_LEFT, player));
            else if (target->x > ship->x + 6) h.press(key(ShipControls::ACTION_RIGHT, player));
            if (data->pWeapon->canFire() && frame % 2 == player % 2) h.tap(key(ShipControls::ACTION_FIRE, player));
        }
    }

    i32 players;
    bool keepAlive;
    i32 joinPresses = 0;
    std::vector<std::string> shown;  // the closing screens in the order they came to the top
    const Context* lastShown = nullptr;

private:
    static const Enemy* nearestAbove(GameContext& game, double x, double y)
    {
        const Enemy* best = nullptr;
        double bestDistance = std::numeric_limits<double>::max();
        for (BasicLink* child = game.pEnemies->firstChild; child; child = child->next) {
            const auto* enemy = static_cast<const Enemy*>(child);
            if (enemy->bDead || enemy->bInvulnerable || !enemy->isOnScreen() || enemy->y > y) continue;
            const double distance = std::abs(enemy->x - x);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = enemy;
            }
        }
        return best;
    }
};
