// The travel screen: the planets' places on the logarithmic scale, the flight from the previous
// system's planet to the new one in a straight line at 5 units a frame, the camera that follows
// it to the right only, the stands before and after, and skipping.
#include <algorithm>
#include <cmath>

#include "SceneFixture.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/SceneFactory.h"
#include "game/scenes/TravelScreen.h"
#include "media/audio/QelAudio.h"
#include "media/input/QelInput.h"
#include "media/audio/SoundStream.h"

TEST_F(SceneTest, TravelScreenPlacesThePlanetsFromPlutoToTheSun)
{
    startGame(1);
    delete new TravelScreen();
    const i32 expected[TravelScreen::PLANET_COUNT] = {-1630, -1498, -1282, -955, -692, -473, -238, -126, -36, 55, 320};
    for (i32 i = 0; i < TravelScreen::PLANET_COUNT; ++i) EXPECT_EQ(TravelScreen::planetX[i], expected[i]) << i;
}

TEST_F(SceneTest, TravelScreenFliesToTheSystemsPlanetWithTheCameraFollowingRightOnly)
{
    struct Flight {
        i32 system;
        double fromX, toX;
        double firstCameraX;  // after the first frame
    };
    GameContext* game = startGame(1);
    for (const Flight& flight : {Flight{0, -2370, -1630, -2320}, Flight{10, 55, 320, 55 - 320}}) {
        SCOPED_TRACE(flight.system);
        game->system = flight.system;
        const double fromY = flight.system == 0 ? 240.0 : TravelScreen::flightY(flight.system - 1);
        const double toY = TravelScreen::flightY(flight.system);
        auto* travel = enter(new TravelScreen());
        EXPECT_EQ(harness.root()->cameraX, flight.firstCameraX);

        // Two seconds standing at the start; the flight's first step is in the frame it begins.
        harness.runUntil([&] { return travel->clock > 1.9; }, 100);
        EXPECT_EQ(travel->state, TravelScreen::STARTING);
        EXPECT_EQ(travel->mover.x, flight.fromX);
        EXPECT_EQ(travel->mover.y, fromY);
        harness.runUntil([&] { return travel->state == TravelScreen::FLYING; }, 100);
        EXPECT_NEAR(travel->clock, 2.0, 1.5 * FRAME);
        EXPECT_EQ(travel->flame.power, EngineFlame::FULL_POWER);

        // The flight: its length over 5, rounded up, in frames; the camera moves only once the
        // fighter passes the centre, and then keeps it there.
        const double length = std::hypot(flight.toX - flight.fromX, toY - fromY);
        i64 frames = 1;
        while (travel->state == TravelScreen::FLYING && frames < 1000) {
            harness.runFrames(1);
            ++frames;
            EXPECT_EQ(harness.root()->cameraX, std::max(flight.firstCameraX, travel->mover.x - 320.0));
            EXPECT_EQ(harness.root()->cameraY, 0.0);
        }
        EXPECT_EQ(frames, i64(std::ceil(length / 5.0)));
        EXPECT_EQ(travel->mover.x, flight.toX);
        EXPECT_EQ(travel->mover.y, toY);
        EXPECT_EQ(travel->flame.power, 0);
        EXPECT_EQ(harness.root()->cameraX, std::max(flight.firstCameraX, flight.toX - 320.0));

        // Two seconds at the planet, then the screen is done.
        const double arrived = travel->clock;
        double last = arrived;
        ASSERT_TRUE(harness.runUntil(
            [&] {
                if (!onStack(travel)) return true;
                last = travel->clock;
                return false;
            },
            100));
        EXPECT_NEAR(last - arrived, 2.0, 2.5 * FRAME);
    }
}

TEST_F(SceneTest, TravelScreenEndsAtOnceOnFireAndTheSceneBelowPlaysItsMusicThroughout)
{
    GameContext* game = startGame(1);
    game->system = 3;
    // As the wave script pushes them: the scene, then the travel screen above it.
    Cutscene* scene = createSystemCutscene(3);
    harness.stack()->push(scene);
    auto* travel = enter(new TravelScreen());
    EXPECT_EQ(qel->pResourceManager->findName(qel->pQelAudio->pCurrentStream), "musicCutscene");
    EXPECT_EQ(scene->clock, 0.0);
    harness.runFrames(30);
    EXPECT_EQ(scene->clock, 0.0) << "the scene's clock waits under the travel screen";
    harness.tap(SLOT_MOUSE_BUTTON0);
    harness.runFrames(2);
    EXPECT_FALSE(onStack(travel));
    EXPECT_EQ(harness.stack()->top(), scene);
    EXPECT_EQ(qel->pResourceManager->findName(qel->pQelAudio->pCurrentStream), "musicCutscene");
    EXPECT_EQ(harness.root()->cameraX, 0.0) << "the scene has its own camera";
}
