// The shots' damage and pictures, their flight, their one hit, and the laser's choice of target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlayersFixture.h"
#include "game/effects/Explosion.h"
#include "game/resources/RotationStrip.h"
#include "game/weapons/ShotDefault.h"
#include "game/weapons/ShotLaser.h"
#include "game/weapons/ShotNeutron.h"
#include "game/weapons/Weapon.h"

namespace {

using PlayerShots = PlayersTest;

// Straight up, since y grows downwards on the screen.
const double UP = Weapon::radians(-90);

i32 count(const ObjectGroup* layer)
{
    i32 n = 0;
    for (BasicLink* node = layer->firstChild; node; node = node->next) ++n;
    return n;
}

TEST_F(PlayerShots, ScaleTheirDamageByKindAndDivideItByDifficulty)
{
    struct Case {
        i32 kind;  // weapon index
        i32 nominal, difficulty, damage;
    };
    // The default shot does its nominal damage, the second kind 1.25 times and the laser 0.8 times
    // as much, halved at difficulty 1. Fractions are dropped: 250 gives 312.5 and so 312, and 50
    // at difficulty 1 gives 31.
    const Case cases[] = {
        {0, 100, 0, 100}, {0, 100, 1, 50},  {0, 300, 1, 150}, {1, 250, 0, 312}, {1, 250, 1, 156},
        {1, 50, 1, 31},   {2, 100, 0, 80},  {2, 100, 1, 40},  {2, 150, 0, 120}, {2, 150, 1, 60},
    };
    for (const Case& c : cases) {
        // Set before the shot is built, as the damage is worked out in its constructor from the
        // firing player's difficulty.
        player(0)->difficulty = c.difficulty;
        std::unique_ptr<PlayerShot> shot;
        if (c.kind == 0) shot = std::make_unique<ShotDefault>(0, 100.0, 100.0, UP, c.nominal);
        if (c.kind == 1) shot = std::make_unique<ShotNeutron>(0, 100.0, 100.0, UP, c.nominal);
        if (c.kind == 2) shot = std::make_unique<ShotLaser>(0, 100.0, 100.0, UP, c.nominal);
        EXPECT_EQ(shot->damage, c.damage) << c.kind << " " << c.nominal << " " << c.difficulty;
    }
}

TEST_F(PlayerShots, ChooseTheirPictureFromTheNominalDamage)
{
    GameGlobal* g = game();
    player(0)->difficulty = 1;  // the picture ignores the divisor
    // Off the vertical, so the right picture has to be picked from the strip by angle as well as
    // by damage.
    const double angle = Weapon::radians(-108);
    EXPECT_EQ(ShotDefault(0, 0, 0, angle, 100).pSurface, surfaceForAngle(angle, g->bmp_crystal));
    EXPECT_EQ(ShotDefault(0, 0, 0, angle, 200).pSurface, surfaceForAngle(angle, g->bmp_crystalDouble));
    EXPECT_EQ(ShotNeutron(0, 0, 0, UP, 150).pSurface, g->bmp_zigzagSmall);
    EXPECT_EQ(ShotNeutron(0, 0, 0, UP, 200).pSurface, g->bmp_zigzag);
    EXPECT_EQ(ShotNeutron(0, 0, 0, UP, 400).pSurface, g->bmp_zigzagBig);
    EXPECT_EQ(ShotLaser(0, 0, 0, UP, 150).beamSize, 0);
    EXPECT_EQ(ShotLaser(0, 0, 0, UP, 200).beamSize, 1);
    EXPECT_EQ(ShotLaser(0, 0, 0, UP, 800).beamSize, 2);
}

TEST_F(PlayerShots, CrystalsAccelerateAndZigzagsKeepTheirSpeed)
{
    auto* crystal = new ShotDefault(0, 320.0, 400.0, UP, 100);
    auto* zigzag = new ShotNeutron(0, 320.0, 400.0, Weapon::radians(-90 - 180.0 / 32), 100);
    screen->pPlayerShots->appendChild(crystal);
    screen->pPlayerShots->appendChild(zigzag);
    double lastZigzagY = zigzag->y;
    for (int frame = 1; frame <= 4; ++frame) {
        screen->pPlayerShots->frame();
        // The speed grows by one unit a frame, so the way after n frames is n(n + 1) / 2: 10 units
        // after four, at y 390.
        EXPECT_NEAR(crystal->y, 400.0 - frame * (frame + 1) / 2.0, 1e-9) << "1, 2, 3 ... units";
        // Measured from the shot's own angle, not the one passed in. The zigzag covers 14 units a
        // frame along it, and the minus sign turns the upward sine positive.
        EXPECT_NEAR(lastZigzagY - zigzag->y, 14.0 * std::sin(-zigzag->angle), 1e-9);
        lastZigzagY = zigzag->y;
    }
    EXPECT_NEAR(zigzag->x, 320.0 + 4 * 14.0 * std::cos(zigzag->angle), 1e-9);
}

TEST_F(PlayerShots, HitOnlyTheFirstEnemyTouchedAndSparkOnlyAtFullDetail)
{
    for (i32 detail : {1, 0}) {
        game()->settings.detail = detail;
        ProbeEnemy* first = addEnemy(200.0, 200.0);
        ProbeEnemy* second = addEnemy(202.0, 200.0);
        // Starts one unit low, and its first move brings it level with both enemies. It touches
        // both, so the order in the layer decides.
        auto* shot = new ShotDefault(0, 200.0, 201.0, UP, 100);
        screen->pPlayerShots->appendChild(shot);
        screen->pPlayerShots->frame();
        EXPECT_EQ(first->shotDamage, std::vector<i32>{100}) << detail;
        EXPECT_TRUE(second->shotDamage.empty()) << detail;
        EXPECT_EQ(screen->pPlayerShots->firstChild, nullptr) << "the shot is gone";
        EXPECT_EQ(count(screen->pExplosions), detail == 1 ? 1 : 0) << detail;
        // The probes only record the shot and survive it. Left in place, they would take the next
        // round's hit.
        screen->pEnemies->destroyChildren();
        screen->pExplosions->destroyChildren();
    }
}

TEST_F(PlayerShots, LeaveTheGameOffScreen)
{
    // Enemy and shot overlap, so a missing hit shows that leaving the screen is tested before the
    // collision.
    addEnemy(320.0, -60.0);
    screen->pPlayerShots->appendChild(new ShotDefault(0, 320.0, -60.0, UP, 100));
    screen->pPlayerShots->frame();
    EXPECT_EQ(screen->pPlayerShots->firstChild, nullptr);
    EXPECT_TRUE(static_cast<ProbeEnemy*>(screen->pEnemies->firstChild)->shotDamage.empty()) << "no hit off screen";
}

TEST_F(PlayerShots, TheLaserStrikesOnlyTheNearestEnemyAboveItInOneFrame)
{
    game()->settings.detail = 1;
    ProbeEnemy* far = addEnemy(300.0, 100.0);
    ProbeEnemy* nearFirst = addEnemy(301.0, 250.0);
    ProbeEnemy* nearSecond = addEnemy(299.0, 250.0);  // as near: the first in the layer wins
    ProbeEnemy* aboveTheTop = addEnemy(300.0, -5.0);
    ProbeEnemy* level = addEnemy(300.0, 380.0);      // level with the shot
    // Nearer in height than the enemy that is struck, but 200 units to the side of the beam.
    ProbeEnemy* aside = addEnemy(500.0, 300.0);
    ProbeEnemy* below = addEnemy(300.0, 420.0);

    auto* shot = new ShotLaser(0, 300.0, 380.0, UP, 200);
    // The sparks come from the constructor, before the shot is in any layer.
    EXPECT_EQ(count(screen->pEffects), 1) << "muzzle sparks";
    EXPECT_EQ(shot->findTarget(), nearFirst);
    screen->pPlayerShots->appendChild(shot);
    screen->pPlayerShots->frame();

    // 200 nominal times 0.8.
    EXPECT_EQ(nearFirst->shotDamage, std::vector<i32>{160});
    for (ProbeEnemy* missed : {far, nearSecond, aboveTheTop, level, aside, below})
        EXPECT_TRUE(missed->shotDamage.empty());
    EXPECT_EQ(screen->pPlayerShots->firstChild, nullptr) << "one frame only";
    EXPECT_EQ(count(screen->pExplosions), 1) << "the hit's sparks";

    // Nothing above: the beam still shows and the shot still goes.
    screen->pEnemies->destroyChildren();
    // Has to be set before the next shot is built, as its constructor decides about the sparks.
    // The effects layer is never run here, so the one counted below is still the first shot's.
    game()->settings.detail = 0;
    auto* wild = new ShotLaser(0, 300.0, 380.0, UP, 100);
    EXPECT_EQ(count(screen->pEffects), 1) << "no muzzle sparks at low detail";
    EXPECT_EQ(wild->findTarget(), nullptr);
    screen->pPlayerShots->appendChild(wild);
    screen->pPlayerShots->frame();
    EXPECT_EQ(screen->pPlayerShots->firstChild, nullptr);
}

}  // namespace
