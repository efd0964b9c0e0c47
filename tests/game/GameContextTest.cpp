// The in-game screen's members, their fixed order, the end of a wave and the field clearing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/GameAngles.h"
#include "game/effects/Explosion.h"
#include "game/effects/Feather.h"
#include "game/effects/Smoke.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameContext.h"
#include "game/waves/TextMessage.h"
#include "media/audio/QelAudio.h"
#include "media/audio/SoundStream.h"

namespace {

// Logs its name when ticked and when framed.
class OrderProbe : public GameObject {
public:
    // The log is held by reference, so it must outlive every tick and frame of the probe. The
    // probes stay in the screen's layers after the test's local log is gone, which holds up
    // because TearDown() neither ticks nor frames the screen.
    OrderProbe(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void tick(double, double) override { log.push_back(name); }
    void frame() override { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};

// The screen made here is never started: tests call its tick and frame functions by hand and set
// its fields directly. Tests that need the real stack reset it first and start another one.
class InGameScreen : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // GTEST_SKIP() in the base only returns from the base's SetUp(), so without this check a
        // screen would be built with no game loaded.
        if (IsSkipped()) return;
        screen = std::make_unique<GameContext>();
        game()->pGameContext = screen.get();  // the players' parts reach the game through it
    }
    void TearDown() override
    {
        // The screen goes while the game is still there, before the base puts the camera back. It
        // is already null when the test was skipped or reset it itself, and resetting it again
        // does nothing.
        screen.reset();
        GameTest::TearDown();
    }
    // Started as the main menu starts a game, with the scenes its start pushed closed at once.
    static GameContext* startUncovered()
    {
        auto* started = new GameContext();
        started->start();
        bool above = false;
        // The walk runs from the bottom of the stack to the top. The flag is raised after the
        // check, so the started screen and whatever lies below it are left alone: with menu, game,
        // flight and scene, the last two are marked.
        for (BasicLink* s = stack()->firstChild; s; s = s->next) {
            if (above) static_cast<Context*>(s)->bFinished = 1;
            above = above || s == started;
        }
        return started;
    }
    std::unique_ptr<GameContext> screen;
};

TEST_F(InGameScreen, TicksAndFramesItsLayersInTheFixedOrder)
{
    EXPECT_TRUE(screen->bDeleteOnExit);
    EXPECT_FALSE(screen->bEscapeCloses);
    EXPECT_TRUE(screen->bFadeIn);
    EXPECT_EQ(screen->pSky->targetSpeedY, -32.0);

    std::vector<std::string> log;
    // Listed in another order than the expected one, so a screen that merely followed this list
    // would fail.
    const std::pair<ObjectGroup*, const char*> layers[] = {
        {screen->pPickups, "pickups"},         {screen->pExplosions, "explosions"}, {screen->pEnemies, "enemies"},
        {screen->pPlayerShots, "playerShots"}, {screen->pTrails, "trails"},         {screen->pEffects, "effects"},
        {screen->pEnemyShots, "enemyShots"},
    };
    for (const auto& [layer, name] : layers) layer->appendChild(new OrderProbe(log, name));
    const std::vector<std::string> order = {"trails",  "enemyShots", "playerShots", "pickups",
                                            "enemies", "effects",    "explosions"};

    screen->tickContents(0.04, 0.04);
    EXPECT_EQ(log, order);
    EXPECT_EQ(screen->clock, 0.04);
    // Emptied so that the frame pass is compared by itself; otherwise the log would hold fourteen
    // names.
    log.clear();
    screen->frame();
    EXPECT_EQ(log, order);
}

TEST_F(InGameScreen, AWaveEndsOneSecondAfterTheFirstFrameWithoutEnemies)
{
    // The bonus wave after a missile: nothing is made.
    screen->wave = 9;
    screen->stage = 8;
    screen->bMissileThisSystem = 1;
    screen->gotoState(GameContext::ANNOUNCE);
    screen->frame();
    EXPECT_EQ(screen->stateGoto, GameContext::WAVE_ON) << "an empty layer during the announcement ends nothing";
    EXPECT_EQ(screen->stateLeft, 1.0);

    // The qualified call bypasses the screen's own tick and advances just the state's countdown.
    // The second argument is what counts: the 1.0 left reaches zero and the pending state is
    // entered.
    screen->StateBase::tick(0.0, 1.0);
    EXPECT_EQ(screen->state, GameContext::WAVE_ON);
    screen->frame();
    EXPECT_EQ(screen->stateGoto, GameContext::WAVE_CLEARED);
    EXPECT_EQ(screen->stateLeft, 1.0);

    // Halves and quarters are exact in binary, so the countdown goes 1.0, 0.5, 0.25, 0 with no
    // rounding, and the equality checks hold.
    screen->StateBase::tick(0.0, 0.5);
    screen->pEnemies->appendChild(new GameObject);  // arrives too late to hold the wave
    screen->frame();
    // The layer is empty once more, so the next frame meets the same condition that began the
    // delay.
    screen->pEnemies->destroyChildren();
    screen->frame();
    EXPECT_EQ(screen->stateLeft, 0.5) << "asking again does not restart the delay";
    screen->StateBase::tick(0.0, 0.25);
    EXPECT_EQ(screen->state, GameContext::WAVE_ON);
    screen->StateBase::tick(0.0, 0.25);
    EXPECT_EQ(screen->wave, 10) << "cleared, the next wave began";
    EXPECT_EQ(screen->stateGoto, GameContext::ANNOUNCE);
}

TEST_F(InGameScreen, ClearingTheFieldEmptiesEveryLayerButTheEnemies)
{
    // Two objects in each layer, so that a clearing which removes just the first one is noticed.
    for (ObjectGroup* layer : {screen->pEnemies, screen->pEnemyShots, screen->pPlayerShots, screen->pTrails,
                               screen->pEffects, screen->pExplosions, screen->pPickups}) {
        layer->appendChild(new GameObject);
        layer->appendChild(new GameObject);
    }
    screen->pPlayers[0]->gotoState(PlayerData::PLAYING);
    screen->pMessages[1]->setText("WAVE 10", 2.0, 0);
    screen->bMissileThisSystem = 1;
    // Both flags are set to tell them apart: clearing resets the one for the star system and keeps
    // the one for the whole game.
    screen->bMissileThisGame = 1;

    screen->clearField();

    EXPECT_NE(screen->pEnemies->firstChild, nullptr);
    for (ObjectGroup* layer : {screen->pEnemyShots, screen->pPlayerShots, screen->pTrails, screen->pEffects,
                               screen->pExplosions, screen->pPickups})
        EXPECT_EQ(layer->firstChild, nullptr);
    EXPECT_EQ(screen->pPlayers[0]->state, PlayerData::JOINING);
    EXPECT_EQ(screen->pPlayers[1]->state, PlayerData::NOT_JOINED) << "who never joined stays out";
    EXPECT_EQ(screen->pMessages[1]->timeLeft, 0.0);
    EXPECT_EQ(screen->bMissileThisSystem, 0);
    EXPECT_EQ(screen->bMissileThisGame, 1);
}

TEST_F(InGameScreen, PicksOnlyPlayingPlayers)
{
    EXPECT_EQ(screen->countPlaying(), 0);
    EXPECT_EQ(screen->randomPlayer(), -1);
    screen->pPlayers[1]->gotoState(PlayerData::PLAYING);
    EXPECT_EQ(screen->randomPlayer(), 1);
    screen->pPlayers[0]->gotoState(PlayerData::JOINING);
    // A player who is still joining counts as playing too.
    EXPECT_EQ(screen->countPlaying(), 2);
    bool picked[2] = {};
    // With two players in, the result is 0 or 1 and fits the array; the -1 for nobody would index
    // before it. If both are equally likely, 40 draws miss one of them about once in 5e11 runs.
    for (int i = 0; i < 40; ++i) picked[screen->randomPlayer()] = true;
    EXPECT_TRUE(picked[0] && picked[1]);
    screen->pPlayers[1]->gotoState(PlayerData::OUT);
    EXPECT_EQ(screen->countPlaying(), 1);
    EXPECT_EQ(screen->randomPlayer(), 0);
}

TEST_F(InGameScreen, AGameNobodyJoinsIsPoppedAndDeletedAndTheMenuMusicStarts)
{
    screen.reset();
    auto* started = new GameContext();
    started->start();
    EXPECT_EQ(game()->pGameContext, started);
    // Finished from the start while nobody has joined, yet it stays on the stack as long as scenes
    // cover it.
    EXPECT_TRUE(started->bFinished);
    EXPECT_EQ(started->wave, 1);
    EXPECT_EQ(started->state, GameContext::NEW_SYSTEM) << "the first wave opens the first star system";
    EXPECT_NE(stack()->top(), started) << "the flight and the opening scene lie above it";

    // Silenced first, so that the menu music found at the end must have been started by the game's
    // removal.
    qel->pQelAudio->stopMusic();
    // Nobody joins: the scenes close and uncover the finished game.
    for (BasicLink* s = stack()->lastChild; s && s != started; s = s->prev) static_cast<Context*>(s)->bFinished = 1;
    runFrames(1);
    EXPECT_EQ(game()->pGameContext, nullptr);
    EXPECT_NE(stack()->top(), static_cast<Context*>(nullptr));
    // Both sides are compared as QelBase pointers, since the stream and the resource lookup have
    // different static types.
    EXPECT_EQ(static_cast<QelBase*>(qel->pQelAudio->pCurrentStream), qel->pResourceManager->find("musicMenu", true));
}

TEST_F(InGameScreen, RunsItsEffectsInRealFramesUntilTheyLeave)
{
    screen.reset();
    GameContext* running = startUncovered();
    // This has to come before the first frame, which would otherwise pop and delete the uncovered
    // screen, leaving the pointer dangling.
    running->bFinished = 0;  // as when a player joins
    running->pExplosions->appendChild(new Explosion(320, 240, 50, 5.0, 0.0, angles::TWO_PI));
    running->pExplosions->appendChild(new Feather(320, 100));
    running->pEffects->appendChild(new Smoke(100, 100, 20, 3.0, angles::HALF_PI, angles::PI));
    running->pSky->shakeY = 10;
    runFrames(5);
    EXPECT_EQ(game()->cameraY, -5.0) << "the sky shakes the camera in the render pass";
    EXPECT_NE(running->pExplosions->firstChild, nullptr);
    runFrames(100);
    EXPECT_EQ(running->pExplosions->firstChild, nullptr);
    EXPECT_EQ(running->pEffects->firstChild, nullptr);
    // The clock starts at zero and 105 frames have run, so each must have added more than 0.038 on
    // average.
    EXPECT_GT(running->clock, 4.0);
    // The stack owns this screen, not the fixture, so the test ends it itself and leaves no
    // running game to the next one. The pointer is dead after the frame below.
    running->bFinished = 1;
    runFrames(1);
    EXPECT_EQ(game()->pGameContext, nullptr);
}

}  // namespace
