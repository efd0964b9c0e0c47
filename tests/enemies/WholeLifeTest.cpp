// Every enemy kind set loose in a running in-game screen with both ships up: it enters, attacks,
// and is shot down through the players' shots or leaves the field; what it leaves behind runs
// out, and nothing outlives the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/objects/BasicLink.h"
#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameFixture.h"
#include "game/enemies/birds/VorrickAttack.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/enemies/birds/VorrickBerserk.h"
#include "game/enemies/birds/VorrickFormation.h"
#include "game/enemies/birds/VorrickUmbrella.h"
#include "game/enemies/bosses/VorrickBoss.h"
#include "game/enemies/bosses/VorrickSarge.h"
#include "game/enemies/eggs/BigEgg.h"
#include "game/enemies/eggs/MotherEgg.h"
#include "game/enemies/space/Asteroid.h"
#include "game/enemies/space/FlyingSaucer.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/PlayerData.h"
#include "game/screens/GameContext.h"
#include "game/weapons/ShotDefault.h"
#include "support/GameHarness.h"

namespace {

// The frame limit applies separately to the wait for the enemies to go and to the wait for their
// remains, so one life may take up to twice as many frames.
constexpr i32 SHOT_DAMAGE = 200;
constexpr i64 MAX_FRAMES = 6000;

// Counts the children that are not dead. Dead ones can stay linked for a while, so asking whether
// the list is empty would report a layer as occupied too long.
i32 members(const ObjectGroup* layer)
{
    i32 n = 0;
    for (const BasicLink* child = layer->firstChild; child; child = child->next) n += !child->bDead;
    return n;
}

// One row of the table below. With shootDown false the script never fires and holdFire has no
// effect; with attacks false the shots are simply not checked.
struct Life {
    const char* kind;
    i32 system;
    // A function and not a finished enemy, because the enemy must be built after its game screen
    // is up, and the table is filled before any game starts.
    std::function<Enemy*()> spawn;
    i64 holdFire;    // frames the enemy is left alone to enter and attack
    bool shootDown;  // else it must leave by itself
    bool attacks;    // enemy shots must appear
};

class WholeLife : public ::testing::Test {
protected:
    // Without the data archive the skip here keeps the test body from running, so live() can count
    // on a started harness.
    void SetUp() override
    {
        LoadedGame::unload();  // one engine at a time
        harnessHolder = std::make_unique<GameHarness>();
        if (!harness().start()) GTEST_SKIP() << "no generated data archive";
        harness().setDrawing(false);
    }

    // Runs one life in a fresh game and ends the game; false when it did not finish in time.
    void live(const Life& life)
    {
        // Adds the kind to each failure message raised below, since all lives run inside one test.
        SCOPED_TRACE(life.kind);
        // Taken before the game screen exists, so the final comparison covers the screen's own
        // objects as well as the enemy's.
        const i32 before = GameHarness::liveGameObjects();
        GameContext* game = harness().startGameScreen(2);
        game->system = life.system;
        // Ships lost to what it fires never run out: a game over would cover the game.
        for (PlayerData* player : game->pPlayers) player->lives = 1000;
        harness().runFrames(60);  // both ships up
        // A failed ASSERT returns from live() alone; the loop over the table goes on with the next
        // kind.
        ASSERT_EQ(game->countPlaying(), 2);

        Enemy* enemy = life.spawn();
        game->pEnemies->appendChild(enemy);
        // Counts frames in which an enemy shot was alive, not the shots themselves; the check
        // needs no more than one.
        i32 shotsSeen = 0;
        // The script captures this function's locals by reference, so it must be taken off again
        // before live() returns.
        harness().setScript([&](GameHarness&, i64 frame) {
            // Stands before the early return so that attacks are also noticed while fire is held
            // and in lives that are never shot down.
            shotsSeen += members(game->pEnemyShots) > 0;
            if (!life.shootDown || frame < life.holdFire) return;
            // A crystal on every enemy on screen: each hits in its own frame, through its collision.
            for (BasicLink* child = game->pEnemies->firstChild; child; child = child->next) {
                auto* target = static_cast<Enemy*>(child);
                // Enemies still outside the screen are spared until they enter, and dead ones that
                // are still linked draw no further shot.
                if (target->bDead || !target->isOnScreen()) continue;
                // The shot starts right on its target and points up, as y grows downwards. It goes
                // into another layer than the one being walked, so the loop's list is not changed
                // here.
                game->pPlayerShots->appendChild(
                    new ShotDefault(0, target->x, target->y, -angles::HALF_PI, SHOT_DAMAGE));
            }
        });
        // Waits for the whole layer, so chicks, freed birds and asteroid pieces that join it must
        // go as well, not just the enemy that was spawned.
        const bool cleared = harness().runUntil([&] { return members(game->pEnemies) == 0; }, MAX_FRAMES);
        // Ends the shooting before the remains are waited for, and drops the references to the
        // locals.
        harness().setScript(nullptr);
        EXPECT_TRUE(cleared) << "the enemy and all it brought are gone";
        if (life.attacks) {
            EXPECT_GT(shotsSeen, 0) << "it attacked";
        }
        // Both scores are added up, so it doesn't matter which player a kill is credited to.
        const i32 paid = game->pPlayers[0]->score + game->pPlayers[1]->score;
        if (life.shootDown) {
            EXPECT_GT(paid, 0) << "the kills were paid";
        } else {
            EXPECT_EQ(paid, 0) << "leaving pays nothing";
        }
        // Those rocks live in pExplosions, which the wait below needs empty. In the row for system
        // 10 new ones could keep it from ever settling.
        game->system = 0;  // no more burning rocks across the sky

        // What it left behind runs out: shots, pick-ups, smoke and sparks.
        const bool settled = harness().runUntil(
            [&] {
                return members(game->pEnemyShots) == 0 && members(game->pPickups) == 0 &&
                       members(game->pExplosions) == 0;
            },
            MAX_FRAMES);
        EXPECT_TRUE(settled);

        // Asks the screen to end, which takes effect in a later frame. From here on the local game
        // pointer may dangle, so the wait asks the harness instead.
        game->bFinished = 1;
        harness().runUntil([&] { return harness().game() == nullptr; }, 100);
        EXPECT_EQ(GameHarness::liveGameObjects(), before) << "nothing outlives the game";
    }

    GameHarness& harness() { return *harnessHolder; }

    // The test framework makes a new fixture for each test, so the engine goes away with this
    // pointer when the test ends.
    std::unique_ptr<GameHarness> harnessHolder;
};

TEST_F(WholeLife, EveryEnemyKindLivesItsWholeLife)
{
    const Life lives[] = {
        {"formation bird", 5,
         [] {
             auto* bird = new VorrickFormation(260, 120, 3, 0.5);
             // Moves the bird beyond the left edge after construction, so that it has to fly in to
             // its waypoint at x = 200 before it is fired on at frame 300.
             bird->setPosition(-40, 300);
             bird->mover.bConstantSpeed = 0;
             bird->mover.addWaypoint(200, 300, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET,
                                     PathMover::UNSET, 0);
             bird->eggChance = 10;
             return bird;
         },
         300, true, true},
        {"basic bird", 2,
         [] {
             auto* bird = new VorrickBasic(320, 100, 1, 0.5);
             bird->eggChance = 10;
             return bird;
         },
         200, true, true},
        {"berserk bird", 2,
         [] {
             auto* bird = new VorrickBerserk(320, 100, 2, 0.0);
             bird->eggChance = 40;
             // Worth five crystals at SHOT_DAMAGE each, so one hit should not end the bird's life.
             bird->hitPoints = 1000;
             return bird;
         },
         150, true, true},
        {"attack bird that chases", 4,
         [] {
             auto* bird = new VorrickAttack(100, 100, 0.0);
             // This waypoint lies inside the field, so the bird stays around until it is shot; the
             // leaving bird in the next row gets x = 800, past the right edge at 640.
             bird->mover.addWaypoint(500, 200, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET,
                                     0);
             bird->eggChance = 10;
             return bird;
         },
         250, true, true},
        {"attack bird that leaves", 4,
         [] {
             auto* bird = new VorrickAttack(100, 100, 0.0);
             // Together with the waypoint outside the field this lets the bird go for good, as
             // this row never fires and the layer must still become empty.
             bird->bLeaving = 1;
             bird->mover.addWaypoint(800, 300, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET, PathMover::UNSET,
                                     0);
             bird->eggChance = 10;
             return bird;
         },
         0, false, true},
        {"umbrella bird and the bird it frees", 3,
         [] {
             // Starts above the screen and has 40 frames to come in. Shooting it frees another
             // bird, which the script then has to hit too before the layer counts as empty.
             auto* bird = new VorrickUmbrella(320, -20);
             bird->eggChance = 10;
             return bird;
         },
         40, true, true},
        {"umbrella bird that falls through", 3,
         [] {
             auto* bird = new VorrickUmbrella(320, -20);
             bird->eggChance = 10;
             return bird;
         },
         0, false, true},
        {"boss", 1, [] { return new VorrickBoss(320); }, 150, true, true},
        {"sergeant", 0, [] { return new VorrickSarge(320, -60); }, 250, true, true},
        {"big egg and its chick", 2,
         [] {
             // The chick that hatches joins the enemies and is shot in its turn; the row doesn't
             // ask for enemy shots.
             auto* egg = new BigEgg(320, -40, 2);
             egg->eggChance = 20;
             return egg;
         },
         60, true, false},
        {"mother egg that gives up", 3, [] { return new MotherEgg(); }, 200, true, true},
        {"mother egg to the end", 10, [] { return new MotherEgg(); }, 100, true, true},
        {"flying saucer", 0, [] { return new FlyingSaucer(-50, 80); }, 0, false, true},
        {"big asteroid that splits and bounces", 5,
         [] {
             auto* rock = new Asteroid(320, -20, Asteroid::ROCK, 11, angles::HALF_PI, 2.0, 1.0);
             // A bouncing rock turns at the edge instead of leaving, so this row can end only by
             // shooting the rock and its pieces.
             rock->bBounce = 1;
             rock->pieces = 3;
             return rock;
         },
         80, true, false},
        {"asteroid that falls through", 5,
         [] { return new Asteroid(200, -60, Asteroid::BURNING, 5, 1.2, 3.0, 2.0); }, 0, false, false},
    };
    // The lives share one harness, but each starts and ends its own game, so a row can't lean on
    // what an earlier one left.
    for (const Life& life : lives) live(life);
}

}  // namespace
