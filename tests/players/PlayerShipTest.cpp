// The ship under its player's keys and mouse: momentum, friction and clamps, firing on a new
// press only, missiles, the shield, the collision passes and the flames under the wings.
#include <gtest/gtest.h>

#include <cstring>

#include "PlayersFixture.h"
#include "core/engine/Qel.h"
#include "game/enemies/shots/EnemyShot.h"
#include "game/pickups/Pickup.h"
#include "game/weapons/Missile.h"
#include "game/weapons/ShotDefault.h"
#include "media/input/QelInput.h"
#include "support/FlameJoin.h"

namespace {

// Written for held keys and for mouse buttons alike; 0 stands for released.
constexpr u8 DOWN = 0x80;

// Drives a ship by writing straight into the engine's input state and then calling frame() on it.
// Nothing polls real devices in between, so a key or button stays as set until a test changes it.
// Both the current and the previous state are under the test's control, which is how a new press
// is told from a held one.
class PlayerShipTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // A skip in the base's SetUp() only returns from that function. Without asking again, the
        // lines below would use a screen that was never created.
        if (IsSkipped()) return;
        clearInput();
        screen->clock = 100.0;
    }
    void TearDown() override
    {
        // The input belongs to the engine and outlives a single test, so it is cleared for the
        // next one, but only while the game is still loaded.
        if (LoadedGame::loaded) clearInput();
        PlayersTest::TearDown();
    }
    static QelInput* input() { return qel->pQelInput; }
    static void clearInput()
    {
        // Both states are cleared, as a key left in either one could make a later press look held
        // or a released key look down.
        std::memset(input()->keyState, 0, sizeof input()->keyState);
        std::memset(input()->previousKeyState, 0, sizeof input()->previousKeyState);
        input()->mouseState = {};
        input()->previousMouseState = {};
        input()->mouseMotion = {};
    }
    // The binding of an action for a player, down now and/or in the previous frame.
    static void setKey(i32 action, i32 playerIndex, bool now, bool before = false)
    {
        // The bindings hold two entries per action, one for each player: action 3 of player 1 is
        // entry 7. The value found there is the index into the key states.
        const i32 slot = gameGlobal()->settings.keyBindings[action * 2 + playerIndex];
        input()->keyState[slot] = now ? DOWN : 0;
        input()->previousKeyState[slot] = before ? DOWN : 0;
    }
    // A ship at rest at a point inside its area.
    PlayerShip* restingShip(i32 index, i32 x = 300, i32 y = 300)
    {
        // Comes first because entering play respawns the ship below its area with a full shield.
        // The lines after it undo that: no shield, and target and position equal, so the ship has
        // no distance left to close.
        play(index);
        PlayerShip* s = ship(index);
        s->shieldTime = 0;
        s->targetX = x;
        s->targetY = y;
        s->x = x;
        s->y = y;
        return s;
    }
    static i32 count(const ObjectGroup* layer)
    {
        i32 n = 0;
        for (BasicLink* node = layer->firstChild; node; node = node->next) ++n;
        return n;
    }
};

TEST_F(PlayerShipTest, StartsAtItsSideAndRespawnsFromBelowWithAShield)
{
    EXPECT_EQ(ship(0)->targetX, 214);
    EXPECT_EQ(ship(1)->targetX, 427);
    EXPECT_TRUE(ship(0)->bMouse);
    EXPECT_FALSE(ship(1)->bMouse);
    EXPECT_EQ(ship(1)->pSurface, game()->fighterChain(1)->getSurf(4));

    PlayerShip* s = ship(1);
    // Values unlike those a respawn sets, to show what it replaces and what it keeps: the target's
    // x and the bank survive, while height and speed are reset.
    s->targetX = 100;
    s->targetY = 150;
    s->vx = 7;
    s->bank = 2;
    play(1);
    EXPECT_EQ(s->x, 100.0);
    EXPECT_EQ(s->y, 500.0);
    EXPECT_EQ(s->targetY, 400);
    EXPECT_EQ(s->vx, 0);
    EXPECT_EQ(s->bank, 2) << "the bank is kept";
    EXPECT_EQ(s->shieldTime, 50);
    s->frame();
    // Each frame covers half of the way to the target, here from 500 to 400.
    EXPECT_EQ(s->y, 450.0) << "halfway up to the target";
}

TEST_F(PlayerShipTest, KeysPushTheTargetWithMomentumFrictionAndClamps)
{
    PlayerShip* s = restingShip(1);
    struct Step {
        bool left, right, up, down;
        i32 vx, vy, bank, targetX, targetY;
    };
    // The rows fit a push of 3 and then a friction of 1 towards zero, held to 10 either way: 0 + 3
    // - 1 is 2, and in the eighth row 9 - 3 - 1 is 5. The target moves by the new speed. The bank
    // works alike with a push of 2 and friction towards the level 4, between 0 and 8. Each row
    // starts from the result of the one before, so their order matters.
    const Step steps[] = {
        {false, true, false, false, 2, 0, 5, 302, 300},
        {false, true, false, true, 4, 2, 6, 306, 302},
        {false, true, false, true, 6, 4, 7, 312, 306},
        {false, true, false, true, 8, 6, 8, 320, 312},
        {false, true, false, true, 10, 8, 8, 330, 320},
        {false, true, false, true, 10, 10, 8, 340, 330},
        {true, true, false, false, 9, 9, 7, 349, 339},  // both sides: no push, the bank levels out
        {false, false, true, false, 8, 5, 6, 357, 344},
        {false, false, false, false, 7, 4, 5, 364, 348},
    };
    for (const Step& step : steps) {
        setKey(ShipControls::ACTION_LEFT, 1, step.left);
        setKey(ShipControls::ACTION_RIGHT, 1, step.right);
        setKey(ShipControls::ACTION_UP, 1, step.up);
        setKey(ShipControls::ACTION_DOWN, 1, step.down);
        // Needed for the halving check after the frame has changed x: the first step goes from 300
        // halfway to 302, which is 301.
        const double oldX = s->x;
        s->frame();
        EXPECT_EQ(s->vx, step.vx);
        EXPECT_EQ(s->vy, step.vy);
        EXPECT_EQ(s->bank, step.bank);
        EXPECT_EQ(s->targetX, step.targetX);
        EXPECT_EQ(s->targetY, step.targetY);
        EXPECT_EQ(s->x, (step.targetX + oldX) * 0.5);
        EXPECT_EQ(s->pSurface, game()->fighterChain(1)->getSurf(step.bank));
    }

    // The target point stays inside the area.
    setKey(ShipControls::ACTION_RIGHT, 1, true);
    setKey(ShipControls::ACTION_UP, 1, true);
    // More frames than the way needs at 10 units each, so the target is pressed against the limits
    // of 620 and 80 for many of them. The second run does the same for 20 and 400.
    for (int i = 0; i < 100; ++i) s->frame();
    EXPECT_EQ(s->targetX, 620);
    EXPECT_EQ(s->targetY, 80);
    // Right and Up are still down and would cancel the opposite keys set next.
    clearInput();
    setKey(ShipControls::ACTION_LEFT, 1, true);
    setKey(ShipControls::ACTION_DOWN, 1, true);
    for (int i = 0; i < 200; ++i) s->frame();
    EXPECT_EQ(s->targetX, 20);
    EXPECT_EQ(s->targetY, 400);
    // Stays at 0 under a steady push, although friction pulls it towards 4, because the limit is
    // applied last.
    EXPECT_EQ(s->bank, 0);
}

TEST_F(PlayerShipTest, TheFirstPlayerAlsoFollowsTheMouseAndBanksHarder)
{
    PlayerShip* s = restingShip(0);
    // Fractions are dropped: x moves by 30, and the held key then takes 2 off. The vertical sign
    // is reversed, so -20.2 moves the target down from 300 to 320.
    input()->mouseMotion = {30.7f, -20.2f, 0.0f};
    setKey(ShipControls::ACTION_LEFT, 0, true);
    s->frame();
    EXPECT_EQ(s->targetX, 330 - 2) << "the mouse, then the keys";
    EXPECT_EQ(s->targetY, 320);
    EXPECT_EQ(s->bank, 1) << "4 - 4 + friction";

    // The mouse motion is still set when this ship moves, so an unchanged target shows that it is
    // ignored.
    PlayerShip* other = restingShip(1);
    setKey(ShipControls::ACTION_LEFT, 0, false);
    other->frame();
    EXPECT_EQ(other->targetX, 300) << "the second player has no mouse";
}

TEST_F(PlayerShipTest, FiresOnlyOnANewPressOnceTheIntervalHasRunOut)
{
    PlayerShip* s = restingShip(0);
    PlayerData* p = player(0);

    // Down now and in the previous frame counts as held, which does not fire.
    setKey(ShipControls::ACTION_FIRE, 0, true, true);  // held from before
    s->frame();
    EXPECT_EQ(p->shotsThisWave, 0);

    setKey(ShipControls::ACTION_FIRE, 0, true, false);
    s->frame();
    EXPECT_EQ(p->shotsThisWave, 1);
    EXPECT_EQ(count(screen->pPlayerShots), 1);
    auto* shot = static_cast<ShotDefault*>(screen->pPlayerShots->firstChild);
    // Firing pushes the ship itself, not its target, down by 10 to 310 before the shot is placed,
    // so the shot starts at 285.
    EXPECT_EQ(shot->y, s->y - 25) << "from the ship after its recoil";
    EXPECT_EQ(s->y, 310.0);

    screen->clock += 0.1;  // inside the interval: the press is lost
    setKey(ShipControls::ACTION_FIRE, 0, true, false);
    s->frame();
    // The same press seen as held a second later. The interval is over by then, but only a change
    // from up to down fires.
    setKey(ShipControls::ACTION_FIRE, 0, true, true);
    screen->clock += 1.0;
    s->frame();
    EXPECT_EQ(p->shotsThisWave, 1) << "a lost press does not fire later";

    setKey(ShipControls::ACTION_FIRE, 0, false);
    // The previous mouse state is still clear, so this is a new press, and with the key released
    // only the button can have fired.
    input()->mouseState.buttons[0] = DOWN;
    s->frame();
    EXPECT_EQ(p->shotsThisWave, 2) << "the first mouse button";

    PlayerShip* second = restingShip(1);
    input()->mouseState.buttons[0] = DOWN;
    second->frame();
    EXPECT_EQ(player(1)->shotsThisWave, 0);
}

TEST_F(PlayerShipTest, LaunchesAMissileOnlyFromStock)
{
    PlayerShip* s = restingShip(0);
    // A new press with no missile in stock must change nothing: no recoil, no shot and no mark on
    // the wave.
    setKey(ShipControls::ACTION_ALT_FIRE, 0, true);
    s->frame();
    EXPECT_EQ(s->y, 300.0) << "no recoil without a missile";
    EXPECT_EQ(screen->pPlayerShots->firstChild, nullptr);
    EXPECT_EQ(screen->bMissileThisWave, 0);

    player(0)->missiles = 1;
    // Released so that the launch can come only from the second mouse button.
    setKey(ShipControls::ACTION_ALT_FIRE, 0, false);
    input()->mouseState.buttons[1] = DOWN;
    s->frame();
    EXPECT_EQ(s->y, 310.0);
    EXPECT_NE(dynamic_cast<Missile*>(screen->pPlayerShots->firstChild), nullptr);
    EXPECT_EQ(player(0)->missiles, 0);
    EXPECT_TRUE(screen->bMissileThisWave && screen->bMissileThisSystem && screen->bMissileThisGame);
}

TEST_F(PlayerShipTest, TheShieldLetsEnemiesAndShotsPassButNotPickUps)
{
    PlayerShip* s = restingShip(0);
    s->shieldTime = PlayerShip::SHIELD_FRAMES;
    // Enemy, enemy shot and ship share one point, so only the shield keeps them from colliding.
    ProbeEnemy* enemy = addEnemy(300.0, 300.0);
    auto* shot = new EnemyShot;
    shot->pSurface = game()->bmp_egg->getSurf(0);
    shot->x = 300.0;
    shot->y = 300.0;
    screen->pEnemyShots->appendChild(shot);

    // The count runs down before the test, so the last shield frame already meets the enemies.
    for (int frame = 1; frame < PlayerShip::SHIELD_FRAMES; ++frame) {
        auto* pickup = new Pickup;
        pickup->pSurface = game()->bmp_coin->getSurf(0);
        pickup->x = 300.0;
        pickup->y = 300.0;
        screen->pPickups->appendChild(pickup);
        s->frame();
        EXPECT_TRUE(pickup->bDead) << "collected at frame " << frame;
        // A collected pick-up is only marked dead and would stay in the layer, whose own frame is
        // not run here.
        screen->pPickups->destroyChildren();
    }
    EXPECT_EQ(s->shieldTime, 1);
    EXPECT_EQ(enemy->rammed, 0);
    EXPECT_EQ(player(0)->state, PlayerData::PLAYING);

    // The count goes from 1 to 0 before the collisions are tested, so a shield of 50 protects for
    // 49 frames. Enemy and shot both touch the ship now, yet only one life goes.
    s->frame();
    EXPECT_EQ(s->shieldTime, 0);
    EXPECT_EQ(enemy->rammed, 1);
    EXPECT_EQ(player(0)->state, PlayerData::JOINING);
    EXPECT_EQ(player(0)->lives, 2);
}

TEST_F(PlayerShipTest, EveryEnemyTouchedIsToldButOnlyOneShipIsLostAndHarmlessOnesCostNothing)
{
    PlayerShip* s = restingShip(1);
    ProbeEnemy* harmless = addEnemy(300.0, 300.0);
    harmless->bHarmless = 1;
    s->frame();
    EXPECT_EQ(harmless->rammed, 1);
    EXPECT_EQ(player(1)->state, PlayerData::PLAYING);

    ProbeEnemy* first = addEnemy(301.0, 300.0);
    ProbeEnemy* second = addEnemy(299.0, 300.0);
    // The pass over the enemies goes on after the first hit. The second one is told as well, but
    // the player is already JOINING by then and a further loss is ignored. The harmless enemy is
    // still there and costs nothing again.
    s->frame();
    EXPECT_EQ(first->rammed, 1);
    EXPECT_EQ(second->rammed, 1);
    EXPECT_EQ(player(1)->lives, 2);
    EXPECT_EQ(player(1)->state, PlayerData::JOINING);
}

TEST_F(PlayerShipTest, BothFlamesMeetTheWingsAtEveryBankAndThrust)
{
    PlayerShip* s = restingShip(0);
    SurfaceChain* flameImages = game()->bmp_engine;
    for (i32 bank = 0; bank <= 8; ++bank) {
        s->bank = bank;
        s->pSurface = game()->fighterChain(0)->getSurf(bank);
        // Picture and position are taken before frame(), which places the flames for them and may
        // then level the bank and change the picture. Read afterwards, they could belong to
        // another bank than the flames.
        const Surface* drawn = s->pSurface;
        const double drawnX = s->x, drawnY = s->y;
        s->frame();  // places the flames for this bank and draws the ship over them
        for (i32 side = 0; side < 2; ++side)
            for (i32 image = 0; image < flameImages->count; ++image) {
                const FlameJoin join(drawn, drawnX, drawnY, flameImages->getSurf(image), s->flames[side].x,
                                     s->flames[side].y);
                EXPECT_TRUE(join.shows) << "bank " << bank << ", side " << side << ", image " << image;
                EXPECT_EQ(join.widestGap, 0) << "bank " << bank << ", side " << side << ", image " << image;
            }
    }
}

}  // namespace
