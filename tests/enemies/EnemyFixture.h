#pragma once
// An in-game screen made current but not pushed, on the loaded game, with a seeded generator:
// the enemies and pick-ups reach it through the root object, and the tests frame its layers or
// single objects themselves.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameFixture.h"
#include "core/objects/BasicLink.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

class EnemyTest : public GameTest {
protected:
    static constexpr unsigned SEED = 4242;

    void SetUp() override
    {
        GameTest::SetUp();
        if (IsSkipped()) return;
        screen = std::make_unique<GameContext>();
        game()->pGameContext = screen.get();
        screen->waveStartTime = -100.0;  // no early-bird bonus in the way
        platform::seedRandom(SEED);
    }
    void TearDown() override
    {
        screen.reset();
        GameTest::TearDown();
    }

    // Makes the player playing with the ship at the point, without its respawn from below.
    PlayerData* play(i32 index, double shipX = 320, double shipY = 400);
    static i32 count(const BasicLink* layer)
    {
        i32 n = 0;
        for (const BasicLink* child = layer->firstChild; child; child = child->next) ++n;
        return n;
    }
    // The first member of the layer of that class, or null.
    template <typename T>
    static T* first(const BasicLink* layer)
    {
        for (BasicLink* child = layer->firstChild; child; child = child->next)
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    template <typename T>
    static i32 countOf(const BasicLink* layer)
    {
        i32 n = 0;
        for (BasicLink* child = layer->firstChild; child; child = child->next)
            if (dynamic_cast<T*>(child)) ++n;
        return n;
    }
    // Frames the object itself n times (as its layer would, without deleting it).
    template <typename T>
    static void frames(T* object, int n)
    {
        for (int i = 0; i < n; ++i) object->frame();
    }

    std::unique_ptr<GameContext> screen;
};
