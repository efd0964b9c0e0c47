// Feathers, engine flames and floating texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameFixture.h"
#include "game/effects/EngineFlame.h"
#include "game/effects/Feather.h"
#include "game/effects/FloatingText.h"
#include "game/effects/Smoke.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"

namespace {

using SmallSprites = GameTest;

// Counts direct members only, not members of members.
i32 countMembers(const BasicLink* group)
{
    i32 members = 0;
    for (const BasicLink* member = group->firstChild; member; member = member->next) ++members;
    return members;
}

TEST_F(SmallSprites, AFeatherBrakesToAStopWhileFallingAndLivesItsFrames)
{
    const struct {
        double vx;
        // The speed shrinks by 0.5 before each move: from 9 the first move is 8.5, the second 8,
        // and the 18th is 0. From -10 it takes 20 frames, and from 0 there is no movement from the
        // first frame on.
        int stillFrom;  // the first frame without sideways movement
    } cases[] = {{9, 18}, {-10, 20}, {0, 1}};
    for (const auto& c : cases) {
        Feather feather(300, 100);
        // Overwrites the velocity the feather was created with, so that the frame counts are
        // exact. With vy at 0, the 2 units of fall per frame come on top of the feather's own
        // speed.
        feather.vx = c.vx;
        feather.vy = 0;
        for (int frame = 1; frame <= 25; ++frame) {
            const double x = feather.x, y = feather.y;
            feather.frame();
            const double sideways = feather.x - x;
            if (frame >= c.stillFrom) {
                EXPECT_EQ(sideways, 0.0) << c.vx << ", frame " << frame;
            } else {
                EXPECT_NE(sideways, 0.0) << c.vx << ", frame " << frame;
            }
            EXPECT_EQ(feather.y - y, 2.0) << "a steady fall";
        }
    }
    Feather first(300, 100);
    first.vx = 9;
    first.frame();
    EXPECT_EQ(first.x, 308.5);
    first.frame();
    EXPECT_EQ(first.x, 316.5);

    ObjectGroup layer;
    auto* feather = new Feather(100, 100);
    const int lifetime = feather->framesLeft;
    EXPECT_GE(lifetime, 50);
    EXPECT_LE(lifetime, 99);
    layer.appendChild(feather);
    // One frame short of the lifetime, the feather must still be in the layer. The next walk is
    // its last, and the group deletes it in that same walk.
    for (int frame = 1; frame < lifetime; ++frame) layer.frame();
    EXPECT_EQ(layer.firstChild, feather);
    layer.frame();
    EXPECT_EQ(layer.firstChild, nullptr);
}

TEST_F(SmallSprites, AFlameStepsOnePowerAFrameAndFlickersByFrameParity)
{
    EngineFlame flame;
    flame.x = 200;
    flame.y = 300;
    flame.power = 5;
    std::vector<i32> powers;
    for (int frame = 0; frame < 6; ++frame) {
        flame.frame();
        powers.push_back(flame.currentPower);
        const i32 parity = qel->frameCount % 2;
        // Neighbouring powers share a picture: power 3 shows picture 3 in even frames and 4 in odd
        // ones, while power 4 shows 4 and 5.
        EXPECT_EQ(flame.pSurface, game()->bmp_engine->getSurf(flame.currentPower + parity));
    }
    flame.power = 0;
    for (int frame = 0; frame < 5; ++frame) {
        flame.frame();
        powers.push_back(flame.currentPower);
    }
    // The current power starts at 0 and needs five frames to reach 5, where the sixth leaves it.
    // It then falls by one a frame, reaching 0 in the fifth.
    EXPECT_EQ(powers, (std::vector<i32>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0}));

    // The frame count is shared by the whole engine. It is set by hand to get one even and one odd
    // frame, then put back for whatever runs next.
    const i32 savedFrameCount = qel->frameCount;
    flame.power = 3;
    flame.currentPower = 3;
    for (const i32 frameCount : {10, 11}) {
        qel->frameCount = frameCount;
        flame.frame();
        EXPECT_EQ(flame.pSurface, game()->bmp_engine->getSurf(3 + frameCount % 2)) << frameCount;
    }
    qel->frameCount = savedFrameCount;

    flame.bVisible = false;
    flame.power = 5;
    flame.frame();
    EXPECT_EQ(flame.currentPower, 3) << "an invisible flame does nothing at all";
}

// A game screen that is not on the stack, made the running game only where the test says so.
class FlameTrail : public SmallSprites {
protected:
    void SetUp() override
    {
        SmallSprites::SetUp();
        // A skip in the base set-up only returns from that function, so this one has to stop by
        // itself. The game screen then stays null, which the tear-down checks for.
        if (IsSkipped()) return;
        savedDetail = game()->settings.detail;
        running = std::make_unique<GameContext>();
    }
    void TearDown() override
    {
        if (running) {
            // Detail is a setting of the shared game, so the change would leak into later tests.
            // The screen is deleted before the base tear-down runs.
            game()->settings.detail = savedDetail;
            running.reset();  // clears the running game
        }
        SmallSprites::TearDown();
    }
    i32 savedDetail = 1;
    std::unique_ptr<GameContext> running;
};

TEST_F(FlameTrail, BurnsAtFullPowerAndLeavesSmokeOnlyInARunningGameWithDetail)
{
    EngineFlame flame;
    flame.bTrail = true;
    game()->settings.detail = 1;

    // No game runs (the title screen's fighter): the flame burns, but leaves no smoke anywhere.
    ASSERT_EQ(game()->pGameContext, nullptr);
    // The flame's power was never set, yet it rises to 1: the trail alone makes it burn.
    flame.frame();
    EXPECT_EQ(flame.currentPower, 1);
    EXPECT_EQ(countMembers(running->pEffects), 0);

    game()->pGameContext = running.get();
    flame.x = 50;
    flame.y = 60;
    // Nothing frames the effects group here, so no smoke dies and the count equals the frames
    // burnt: one Smoke per frame, five in all.
    for (int frame = 0; frame < 5; ++frame) flame.frame();
    EXPECT_EQ(flame.currentPower, 5) << "whatever its power says";
    ASSERT_EQ(countMembers(running->pEffects), 5);
    auto* smoke = static_cast<Smoke*>(running->pEffects->firstChild);
    EXPECT_EQ(smoke->numSparcs, 5);
    EXPECT_EQ(smoke->sparcs[0].x, 50);
    for (i32 i = 0; i < smoke->numSparcs; ++i) EXPECT_GE(smoke->sparcs[i].vy, 0.0) << "downwards";

    game()->settings.detail = 0;
    // With detail at 0 the flame still runs its frame, but the count of five must not grow.
    flame.frame();
    EXPECT_EQ(countMembers(running->pEffects), 5);
}

TEST_F(SmallSprites, AFloatingTextWaitsItsDelayThenShowsForItsDurationByTheFramePeriod)
{
    // The cases below are worked out from this period: 2.6 / 0.04 is 65 frames and 0.2 / 0.04 is
    // 5. The first text is therefore drawn in frames 65 to 129, and the 150 frames leave 20 to
    // show that it stays gone.
    ASSERT_DOUBLE_EQ(qel->timer.frameDuration, 0.04);
    const struct {
        double delay, duration;
        int hidden, shown;
    } cases[] = {{2.6, 2.6, 65, 65}, {0.0, 0.2, 0, 5}};
    for (const auto& c : cases) {
        FloatingText text(320, 200, 1, game()->fontLarge, c.delay, c.duration);
        std::vector<bool> drawn;
        for (int frame = 0; frame < 150; ++frame) {
            // The engine's count of drawn renderables is compared before and after the frame, so a
            // change means that the text was drawn.
            const i32 before = qel->renderablesDrawn;
            text.frame();
            drawn.push_back(qel->renderablesDrawn != before);
        }
        std::vector<bool> expected(150, false);
        for (int frame = c.hidden; frame < c.hidden + c.shown; ++frame) expected[size_t(frame)] = true;
        EXPECT_EQ(drawn, expected) << "delay " << c.delay;
        EXPECT_FALSE(text.bDead) << "spent, it stays with its owner";
    }
}

}  // namespace
