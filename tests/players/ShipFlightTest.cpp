// The whole game flying the first player's ship for 500 frames of scripted keys and mouse: where
// the ship is at each stage, and which shots and missile the presses released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/engine/Qel.h"
#include "game/GameFixture.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/screens/GameContext.h"
#include "game/weapons/Missile.h"
#include "game/weapons/ShotDefault.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyCodes.h"
#include "support/GameHarness.h"

namespace {

using namespace platform;

constexpr i32 MOUSE_LEFT_BUTTON = SLOT_MOUSE_BUTTON0;

// The script: 100 frames still, 100 with Right held, 100 with Up held, 50 of the mouse moving
// 10 counts left and 6 down each frame, 50 still, then fire presses (one too soon after the one
// before), Space held, the left mouse button and, last, a missile.
void flight(GameHarness& h, i64 frame)
{
    if (frame == 100) h.press(KEY_RIGHT);
    if (frame == 200) {
        h.release(KEY_RIGHT);
        h.press(KEY_UP);
    }
    if (frame == 300) h.release(KEY_UP);
    if (frame >= 300 && frame < 350) h.moveMouse(-10, 6);
    for (i64 tap : {400, 402, 410, 420, 430, 440, 450})
        if (frame == tap) h.tap(KEY_SPACE);
    if (frame == 460) h.press(KEY_SPACE);
    if (frame == 480) h.tap(MOUSE_LEFT_BUTTON);
    if (frame == 490) h.tap(KEY_RETURN);
}

i64 started(const GameHarness& h, const std::string& key)
{
    return std::count_if(h.soundsStarted().begin(), h.soundsStarted().end(),
                         [&](const GameHarness::SoundStart& s) { return s.key == key; });
}

TEST(ShipFlight, FollowsFiveHundredFramesOfKeysAndMouse)
{
    LoadedGame::unload();  // one engine at a time
    GameHarness h;
    if (!h.start()) GTEST_SKIP() << "no generated data archive";
    GameContext* game = h.startGameScreen(1);
    ASSERT_NE(game, nullptr);
    qel->pQelInput->sensitivity = 1.0;  // one unit of motion per count
    PlayerData* player = h.player(0);
    PlayerShip* ship = player->pShip;
    player->gotoState(PlayerData::PLAYING, 0.0, true);
    player->missiles = 1;
    ASSERT_EQ(ship->y, 500.0);
    const i64 shotsBefore = started(h, "wav_weaponDefault");

    h.setScript(flight);
    h.runFrames(100);
    EXPECT_EQ(ship->x, 214.0);
    EXPECT_EQ(ship->y, 400.0) << "risen to the bottom of the area";
    EXPECT_EQ(ship->shieldTime, 0);

    h.runFrames(100);  // Right: the push grows to 10 a frame and the target stops at the edge
    EXPECT_EQ(ship->vx, 10);
    EXPECT_EQ(ship->bank, 8);
    EXPECT_EQ(ship->targetX, 620);
    EXPECT_EQ(ship->x, 620.0);

    h.runFrames(100);  // Up
    EXPECT_EQ(ship->vx, 0);
    EXPECT_EQ(ship->vy, -10);
    EXPECT_EQ(ship->bank, 4) << "level again";
    EXPECT_EQ(ship->targetY, 80);
    EXPECT_EQ(ship->x, 620.0);
    EXPECT_EQ(ship->y, 80.0);

    // The mouse: 500 units left; 300 down, less the 45 the upward push still carries (clamped at
    // the top while it lasts: 80, 80, 80, 80, 81, 83, 86, 90, 95, 101, then 6 a frame).
    h.runFrames(100);
    EXPECT_EQ(ship->targetX, 120);
    EXPECT_EQ(ship->targetY, 101 + 40 * 6);
    EXPECT_EQ(ship->x, 120.0);
    EXPECT_EQ(ship->y, 341.0);
    EXPECT_EQ(player->shotsThisWave, 0);

    h.runFrames(1);  // the first press fires from the ship after its recoil
    std::vector<ShotDefault*> shots = h.objectsIn<ShotDefault>("playerShots");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->x, 120.0);
    EXPECT_EQ(shots[0]->y, 351.0 - 25.0);
    EXPECT_EQ(ship->y, 351.0);
    h.runFrames(9);
    EXPECT_EQ(shots[0]->y, 326.0 - 45.0) << "1 + 2 + ... + 9 units up";
    EXPECT_EQ(player->shotsThisWave, 1) << "the press two frames later came too soon";

    h.runFrames(90);
    EXPECT_EQ(player->shotsThisWave, 8) << "six presses, Space held once, the mouse button";
    EXPECT_EQ(started(h, "wav_weaponDefault") - shotsBefore, 8);
    EXPECT_EQ(player->missiles, 0);
    EXPECT_EQ(h.objectsIn<Missile>("playerShots").size(), 1u);
    EXPECT_EQ(started(h, "wav_missile"), 1);
    EXPECT_TRUE(game->bMissileThisWave && game->bMissileThisSystem && game->bMissileThisGame);
    EXPECT_EQ(ship->x, 120.0);
    EXPECT_NEAR(ship->y, 341.0 + 10.0 / 512, 1e-3) << "settling after the launch recoil";

    h.setScript(nullptr);
    h.release(KEY_SPACE);
    EXPECT_TRUE(h.runUntil([&] { return h.objectsIn<Missile>("playerShots").empty(); }, 100)) << "it went off";
}

}  // namespace
