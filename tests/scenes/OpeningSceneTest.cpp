// The opening scene: a player joins only by a fresh press of the fire key (player 0 also by a
// fresh click), the fighters climb off on their own, the first climb ends the scene, and a scene
// nobody joins waits until Escape ends it and the game with it. The flames leave the wings from the
// join to the end of the climb.
#include "SceneFixture.h"
#include "core/engine/Qel.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/fighters/CutsceneFighterOpening.h"
#include "game/scenes/systems/CutsceneBurgerJoint.h"
#include "language/Language.h"
#include "media/input/QelInput.h"

namespace {

CutsceneFighterOpening* openingFighter(Cutscene* scene, i32 player)
{
    for (BasicLink* child = scene->firstChild; child; child = child->next)
        if (auto* fighter = dynamic_cast<CutsceneFighterOpening*>(child); fighter && fighter->playerIndex == player)
            return fighter;
    return nullptr;
}

}  // namespace

class OpeningSceneTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (IsSkipped()) return;
        openScene();
    }
    // A new game with its opening scene on top.
    void openScene()
    {
        game = startOpeningGame();
        scene = enter(new CutsceneBurgerJoint());
        fighters[0] = openingFighter(scene, 0);
        fighters[1] = openingFighter(scene, 1);
        ASSERT_TRUE(fighters[0] && fighters[1]);
    }
    i32 standing(i32 player) const { return game->pPlayers[player]->state; }

    GameContext* game = nullptr;
    Cutscene* scene = nullptr;
    CutsceneFighterOpening* fighters[2] = {};
};

TEST_F(OpeningSceneTest, FightersWaitAtTheirPlacesWithHiddenFlames)
{
    harness.runFrames(5);
    for (i32 player = 0; player < 2; ++player) {
        EXPECT_EQ(fighters[player]->state, CutsceneFighterOpening::WAITING);
        EXPECT_EQ(fighters[player]->x, 213.0 * player + 214.0);
        EXPECT_EQ(fighters[player]->y, 300.0);
        EXPECT_FALSE(fighters[player]->flames[0].bVisible);
        EXPECT_EQ(fighters[player]->pSurface, harness.root()->bmp_fighter360->getSurf(0)) << "points up";
    }
    EXPECT_TRUE(game->bFinished) << "nobody plays yet";
}

TEST_F(OpeningSceneTest, AHeldKeyDoesNotJoinAFreshPressDoesAndTheFirstClimbEndsTheScene)
{
    // Down since before the scene began.
    scene->bFinished = 1;
    game->bFinished = 1;
    harness.press(PLAYER0_FIRE);
    harness.runFrames(2);
    openScene();
    harness.runFrames(20);
    EXPECT_EQ(fighters[0]->state, CutsceneFighterOpening::WAITING) << "held from before";
    harness.release(PLAYER0_FIRE);
    harness.runFrames(1);
    harness.press(PLAYER0_FIRE);
    harness.runFrames(1);
    EXPECT_EQ(fighters[0]->state, CutsceneFighterOpening::JOINED);
    const double joinedAt = scene->clock;
    EXPECT_EQ(standing(0), PlayerData::JOINING);
    EXPECT_FALSE(game->bFinished) << "the game goes on after the scene";
    EXPECT_EQ(harness.soundsOfLastFrame(), std::vector<std::string>{"wav_engineStart"});
    EXPECT_TRUE(fighters[0]->flames[0].bVisible);
    EXPECT_EQ(fighters[0]->flames[1].power, 0);

    harness.runUntil([&] { return fighters[0]->state == CutsceneFighterOpening::TAKE_OFF; }, 30);
    EXPECT_NEAR(scene->clock - joinedAt, 1.0, 1.5 * FRAME);
    EXPECT_EQ(fighters[0]->flames[0].power, EngineFlame::FULL_POWER);
    EXPECT_EQ(fighters[0]->mover.endY, -100.0) << "climbs off the top";
    EXPECT_EQ(fighters[0]->mover.tangentOutY, -250.0) << "leaving at speed";
    Cutscene* const endedScene = scene;
    ASSERT_TRUE(harness.runUntil([&] { return !onStack(endedScene); }, 500));
    EXPECT_EQ(harness.stack()->top(), game);
    EXPECT_EQ(standing(0), PlayerData::JOINING);
    EXPECT_EQ(standing(1), PlayerData::NOT_JOINED) << "never pressed: stays out";
}

TEST_F(OpeningSceneTest, TheFlamesMeetTheWingsFromTheJoinThroughTheClimb)
{
    harness.tap(PLAYER0_FIRE);
    std::set<i32> powersChecked;
    for (i32 frame = 0; frame < 500; ++frame) {
        harness.runFrames(1);
        if (!onStack(scene)) break;
        expectFlamesMeetTheWings(*fighters[0], powersChecked);
    }
    EXPECT_EQ(powersChecked, EVERY_POWER);
}

TEST_F(OpeningSceneTest, TwoPlayersJoinInOneFrameOrOneWhileTheOtherClimbs)
{
    struct Case {
        const char* name;
        i64 secondPressAfter;  // frames after the first press
    };
    // Each case in a scene of its own: one and the same frame, then during player 0's climb.
    for (const Case& c : {Case{"same frame", 0}, Case{"while climbing", 40}}) {
        SCOPED_TRACE(c.name);
        harness.tap(PLAYER0_FIRE);
        if (c.secondPressAfter == 0) harness.tap(PLAYER1_FIRE);
        harness.runFrames(1);
        EXPECT_EQ(standing(0), PlayerData::JOINING);
        if (c.secondPressAfter > 0) {
            harness.runFrames(c.secondPressAfter);
            EXPECT_EQ(fighters[0]->state, CutsceneFighterOpening::TAKE_OFF);
            EXPECT_EQ(standing(1), PlayerData::NOT_JOINED);
            harness.tap(PLAYER1_FIRE);
            harness.runFrames(1);
        }
        EXPECT_EQ(standing(1), PlayerData::JOINING);
        EXPECT_EQ(fighters[1]->state, CutsceneFighterOpening::JOINED);

        // Player 0's climb ends the scene, before player 1's fighter is off the screen.
        Cutscene* const endedScene = scene;
        ASSERT_TRUE(harness.runUntil([&] { return endedScene->bFinished; }, 500));
        EXPECT_TRUE(fighters[0]->mover.bPathEnded);
        if (c.secondPressAfter > 0) {
            EXPECT_FALSE(fighters[1]->mover.bPathEnded);
        }
        harness.runFrames(1);
        EXPECT_FALSE(onStack(endedScene));
        EXPECT_EQ(standing(0), PlayerData::JOINING);
        EXPECT_EQ(standing(1), PlayerData::JOINING);

        // The next case: a new opening scene over a new game.
        game->bFinished = 1;
        harness.runFrames(1);
        openScene();
    }
}

TEST_F(OpeningSceneTest, AFreshClickJoinsPlayerZeroOnly)
{
    harness.tap(SLOT_MOUSE_BUTTON0);
    harness.runFrames(1);
    EXPECT_EQ(fighters[0]->state, CutsceneFighterOpening::JOINED);
    EXPECT_EQ(fighters[1]->state, CutsceneFighterOpening::WAITING);
    EXPECT_TRUE(onStack(scene)) << "fire joins here; it does not skip the scene";
}

TEST_F(OpeningSceneTest, NobodyJoiningWaitsUntilEscapeEndsTheSceneAndTheGame)
{
    harness.runFrames(1000);
    EXPECT_EQ(harness.stack()->top(), scene) << "no end by itself";
    EXPECT_EQ(fighters[0]->state, CutsceneFighterOpening::WAITING);
    EXPECT_EQ(fighters[1]->state, CutsceneFighterOpening::WAITING);

    harness.tap(platform::KEY_ESCAPE);
    harness.runFrames(3);
    EXPECT_EQ(harness.findScreen<Cutscene>(), nullptr);
    EXPECT_EQ(harness.findScreen<GameContext>(), nullptr) << "the game ends before its first wave";
    EXPECT_EQ(harness.game(), nullptr);
}

TEST_F(OpeningSceneTest, KeyHintsNameEachPlayersFireKeyInTheCurrentLanguage)
{
    EXPECT_EQ(fighters[0]->fireKeyName(), "SPACE");
    EXPECT_EQ(fighters[1]->fireKeyName(), "LSHIFT");
    qel->pLanguage->setCurrentLanguage(2);
    EXPECT_EQ(fighters[0]->fireKeyName(), "LEERTASTE");
    EXPECT_EQ(fighters[1]->fireKeyName(), "UMSCHALT LINKS");
    qel->pLanguage->setCurrentLanguage(0);

    // A rebound fire key is the one named and the one that joins.
    harness.root()->settings.keyBindings[9] = platform::KEY_RETURN;
    EXPECT_EQ(fighters[1]->fireKeyName(), "ENTER");
    harness.tap(PLAYER1_FIRE);
    harness.runFrames(1);
    EXPECT_EQ(fighters[1]->state, CutsceneFighterOpening::WAITING);
    harness.tap(platform::KEY_RETURN);
    harness.runFrames(1);
    EXPECT_EQ(fighters[1]->state, CutsceneFighterOpening::JOINED);
}
