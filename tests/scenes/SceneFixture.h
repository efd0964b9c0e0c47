#pragma once
// The loaded game in the whole-game harness with an in-game screen to hang scenes on, and helpers
// to push a scene as the wave script does and to run it frame by frame, noting the scene clock at
// each sound that starts, and a check of the fighter's flames where they leave its wings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/screens/ContextManager.h"
#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/resources/Surface.h"
#include "game/scenes/Cutscene.h"
#include "game/scenes/fighters/CutsceneFighter.h"
#include "game/screens/GameContext.h"
#include "platform/input/KeyCodes.h"
#include "support/FlameJoin.h"
#include "support/GameHarness.h"

class SceneTest : public ::testing::Test {
protected:
    static constexpr i32 PLAYER0_FIRE = platform::KEY_SPACE;
    static constexpr i32 PLAYER1_FIRE = platform::KEY_LEFT_SHIFT;
    static constexpr double FRAME = 0.04;  // the default frame-rate limit of 25
    static inline const std::set<i32> EVERY_POWER{0, 1, 2, 3, 4, 5};

    void SetUp() override
    {
        if (!harness.start()) GTEST_SKIP() << "no generated data archive";
        harness.setDrawing(false);
    }

    // An in-game screen on top with the given players joined, as between two star systems.
    GameContext* startGame(i32 players) { return harness.startGameScreen(players); }
    // An in-game screen just started: nobody has joined and it stays finished until someone does.
    GameContext* startOpeningGame()
    {
        auto* game = new GameContext();
        game->start();
        // The scenes its start put above it close as soon as they come to the top: the test
        // brings its own.
        bool above = false;
        for (Context* screen : harness.screens()) {
            if (above) screen->bFinished = 1;
            above = above || screen == game;
        }
        return game;
    }

    // Pushes the screen and runs until it is entered (its clock has not moved yet).
    template <typename T>
    T* enter(T* screen)
    {
        harness.stack()->push(screen);
        harness.runUntil([&] { return harness.stack()->top() == screen && screen->bFirstEnter == 0; }, 10);
        return screen;
    }
    bool onStack(const Context* screen) const
    {
        for (const Context* s : harness.screens())
            if (s == screen) return true;
        return false;
    }

    // Runs the scene until it leaves the stack (or maxFrames), with the scene clock of the frame
    // each sound started in, by key.
    std::map<std::string, std::vector<double>> runToEnd(Cutscene* scene, i64 maxFrames)
    {
        std::map<std::string, std::vector<double>> started;
        lastClock = 0.0;
        for (i64 i = 0; i < maxFrames && onStack(scene); ++i) {
            harness.runFrames(1);
            if (!onStack(scene)) break;
            lastClock = scene->clock;
            for (const std::string& key : harness.soundsOfLastFrame()) started[key].push_back(scene->clock);
        }
        return started;
    }
    // Frames until the one whose tick carried the screen's clock to or past t.
    void runUntilMoment(const GameScreen* screen, double t)
    {
        ASSERT_TRUE(harness.runUntil([&] { return screen->atTime(t); }, i64(t / FRAME) + 10)) << t;
    }

    // The fighter's flames as its last frame drew them meet its wings, while its image lies below
    // the field's top edge; adds the powers they burnt at to the set.
    static void expectFlamesMeetTheWings(const CutsceneFighter& fighter, std::set<i32>& powersChecked)
    {
        if (!fighter.pSurface || fighter.y < fighter.pSurface->hotspotY) return;
        for (const EngineFlame& flame : fighter.flames) {
            if (!flame.bVisible || !flame.pSurface) continue;
            const FlameJoin join(fighter.pSurface, fighter.x, fighter.y, flame.pSurface, flame.x, flame.y);
            EXPECT_TRUE(join.shows) << "at " << fighter.y << ", power " << flame.currentPower;
            EXPECT_EQ(join.widestGap, 0) << "at " << fighter.y << ", power " << flame.currentPower;
            powersChecked.insert(flame.currentPower);
        }
    }

    GameHarness harness;
    double lastClock = 0.0;  // the scene clock of the last frame runToEnd saw it on the stack
};
