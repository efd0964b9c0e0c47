// The missile's flight to the middle of the field and its blast.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayersFixture.h"
#include "game/enemies/shots/EnemyShot.h"
#include "game/scenes/SkyBackground.h"
#include "game/weapons/Missile.h"

namespace {

using Missiles = PlayersTest;

// Frames the player-shots layer until the missile has gone, at most a limit; the frames it took.
int flyOut(GameContext* screen, int limit = 200)
{
    for (int frame = 1; frame <= limit; ++frame) {
        screen->pPlayerShots->frame();
        if (!screen->pPlayerShots->firstChild) return frame;
    }
    return -1;
}

TEST_F(Missiles, AlwaysReachTheMiddleAndGoOffThereWhereverTheyStart)
{
    // The last two start so far out that the growing steps would jump the small window round the
    // point and the missile would fly on for ever.
    const double starts[][2] = {{214.0, 410.0}, {620.0, 400.0}, {20.0, 80.0},  {320.0, 480.0},
                                {321.0, 201.0}, {320.0, 200.0}, {5.0, 500.0}, {-25.0, -65.0}};
    for (const auto& start : starts) {
        auto* missile = new Missile(0, start[0], start[1]);
        screen->pPlayerShots->appendChild(missile);
        double distance = std::hypot(Missile::TARGET_X - start[0], Missile::TARGET_Y - start[1]);
        const int frames = flyOut(screen);
        EXPECT_GT(frames, 0) << start[0] << "," << start[1] << " never detonated";
        // Speed 0.25 n after n frames: the flight covers 0.125 n (n + 1).
        EXPECT_LE(0.125 * (frames - 1) * frames, distance + 10.0) << start[0] << "," << start[1];
        EXPECT_EQ(screen->pSky->shakeY, 15);
        screen->pSky->shakeY = 0;
        ASSERT_NE(screen->pExplosions->lastChild, nullptr);
        screen->pExplosions->destroyChildren();
    }
    EXPECT_NE(screen->pTrails->firstChild, nullptr) << "smoke behind every frame";
}

TEST_F(Missiles, TheBlastStrikesEveryEnemyPresentThroughItsOwnDamageAndClearsTheShots)
{
    ProbeEnemy* weak = addEnemy(100.0, 100.0, 2500);
    ProbeEnemy* strong = addEnemy(500.0, 100.0, 4000);
    ProbeEnemy* shielded = addEnemy(300.0, 300.0);
    shielded->bInvulnerable = 1;
    ProbeEnemy* hidden = addEnemy(300.0, 50.0);
    hidden->bHidden = 1;
    // One enemy calls in another while it is hit, and one kills a neighbour not hit yet.
    strong->onDamage = [this](ProbeEnemy&) { addEnemy(10.0, 10.0); };
    ProbeEnemy* victim = addEnemy(200.0, 200.0);
    weak->onDamage = [victim](ProbeEnemy&) { victim->bDead = 1; };
    for (int i = 0; i < 3; ++i) screen->pEnemyShots->appendChild(new EnemyShot);

    screen->pPlayerShots->appendChild(new Missile(1, 320.0, 205.0));
    ASSERT_GT(flyOut(screen), 0);

    EXPECT_EQ(weak->damageTaken, std::vector<i32>{2500});
    EXPECT_EQ(weak->lastPlayer, 1) << "paid to the missile's player";
    EXPECT_TRUE(weak->bDead);
    EXPECT_EQ(strong->damageTaken, std::vector<i32>{2500});
    EXPECT_EQ(strong->hitPoints, 1500);
    EXPECT_EQ(shielded->damageTaken, std::vector<i32>{2500}) << "offered, through its own rule";
    EXPECT_EQ(shielded->hitPoints, 100);
    EXPECT_TRUE(hidden->damageTaken.empty());
    EXPECT_TRUE(victim->damageTaken.empty()) << "gone before its turn";
    auto* newcomer = static_cast<ProbeEnemy*>(screen->pEnemies->lastChild);
    ASSERT_NE(newcomer, victim);
    EXPECT_TRUE(newcomer->damageTaken.empty()) << "arrived after the blast went off";
    EXPECT_EQ(screen->pEnemyShots->firstChild, nullptr);

    // Shots fired after the blast stay.
    screen->pEnemyShots->appendChild(new EnemyShot);
    screen->pPlayerShots->frame();
    EXPECT_NE(screen->pEnemyShots->firstChild, nullptr);
}

TEST_F(Missiles, TwoMissilesGoOffSeparately)
{
    ProbeEnemy* enemy = addEnemy(100.0, 100.0, 10000);
    screen->pPlayerShots->appendChild(new Missile(0, 320.0, 400.0));
    screen->pPlayerShots->appendChild(new Missile(0, 320.0, 300.0));
    ASSERT_GT(flyOut(screen), 0);
    EXPECT_EQ(enemy->damageTaken, (std::vector<i32>{2500, 2500}));
    EXPECT_EQ(enemy->hitPoints, 5000);
}

}  // namespace
