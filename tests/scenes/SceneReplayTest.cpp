// Replay: the opening of a game (the travel screen, then the opening scene with both players
// joining) run twice from the same seed with the same input, once drawn and once not, passes
// through the same states frame by frame.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "core/screens/ContextManager.h"
#include "game/effects/ParticleBurst.h"
#include "game/objects/Sprite.h"
#include "game/players/PlayerData.h"
#include "game/scenes/Cutscene.h"
#include "game/scenes/SceneFactory.h"
#include "game/scenes/TravelScreen.h"
#include "game/screens/GameContext.h"
#include "platform/input/KeyCodes.h"
#include "support/GameHarness.h"

namespace {

// FNV-1a over what the harness's state hash leaves out: the scenes' own objects (their props,
// fighters and puffs are no in-game layer's) and the travel screen's fighter.
class SceneHasher {
public:
    template <typename T>
    void add(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void addSprite(const Sprite& sprite)
    {
        add(sprite.x);
        add(sprite.y);
        add(sprite.frameTick);
    }
    void addObject(const BasicLink* object)
    {
        for (const char* c = typeid(*object).name(); *c; ++c) add(*c);
        add(object->bDead);
        if (const auto* sprite = dynamic_cast<const Sprite*>(object)) addSprite(*sprite);
        if (const auto* enemy = dynamic_cast<const Enemy*>(object)) {
            add(enemy->state);
            add(enemy->mover.x);
            add(enemy->mover.y);
            add(enemy->mover.t);
        }
        if (const auto* burst = dynamic_cast<const ParticleBurst*>(object)) {
            for (i32 i = 0; i < burst->numSparcs; ++i) {
                add(burst->sparcs[i].x);
                add(burst->sparcs[i].y);
                add(burst->sparcs[i].life);
            }
        }
    }
    void addScreen(const Context* screen)
    {
        for (const BasicLink* child = screen->firstChild; child; child = child->next) addObject(child);
        if (const auto* scene = dynamic_cast<const Cutscene*>(screen)) addObject(&scene->fighter);
        if (const auto* travel = dynamic_cast<const TravelScreen*>(screen)) {
            add(travel->mover.x);
            add(travel->mover.y);
            add(travel->flame.currentPower);
        }
    }

    u64 hash = 14695981039346656037ull;
};

// The hashes of every frame of the run; empty without generated data.
std::vector<u64> openingHashes(bool drawing)
{
    GameHarness harness;
    if (!harness.start()) return {};
    harness.setDrawing(drawing);
    // As the game starts: the in-game screen, then the opening scene and the travel screen above.
    auto* game = new GameContext();
    game->start();
    harness.setScript([](GameHarness& h, i64 frame) {
        if (frame == 300) h.tap(platform::KEY_SPACE);
        if (frame == 320) h.tap(platform::KEY_LEFT_SHIFT);
    });

    std::vector<u64> hashes;
    for (int frame = 0; frame < 420; ++frame) {
        harness.runFrames(1);
        SceneHasher hasher;
        hasher.add(harness.stateHash());
        for (const Context* screen : harness.screens()) hasher.addScreen(screen);
        hashes.push_back(hasher.hash);
    }
    // The run went where it was meant to: both joined, the scene over, the game on top.
    EXPECT_EQ(harness.top<GameContext>(), game);
    EXPECT_EQ(game->pPlayers[0]->state, PlayerData::JOINING);
    EXPECT_EQ(game->pPlayers[1]->state, PlayerData::JOINING);
    // The scenes left nothing behind.
    harness.engine.shutdown();
    EXPECT_EQ(harness.engine.log().find("Objects still allocated"), std::string::npos);
    return hashes;
}

}  // namespace

TEST(SceneReplay, OpeningOfAGameReplaysToTheSameStatesDrawnOrNot)
{
    const std::vector<u64> drawn = openingHashes(true);
    if (drawn.empty()) GTEST_SKIP() << "no generated data archive";
    const std::vector<u64> undrawn = openingHashes(false);
    ASSERT_EQ(drawn.size(), undrawn.size());
    for (size_t frame = 0; frame < drawn.size(); ++frame) ASSERT_EQ(drawn[frame], undrawn[frame]) << frame;
    // The state moves on from frame to frame.
    for (size_t frame = 1; frame < drawn.size(); ++frame) EXPECT_NE(drawn[frame], drawn[frame - 1]) << frame;
}
