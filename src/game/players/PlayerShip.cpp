/*
 * Runs the ship's frame in a fixed order: the flames are placed, the base class draws the ship and
 * reads the input, then come steering, firing and collisions. The ship is therefore drawn where
 * the previous frame left it, while shots and collisions use the position just steered to. The
 * weapon and the missile count live in PlayerData, reached through the game context, which must
 * exist before a frame runs.
 */
#include "game/players/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/objects/ChildIterator.h"
#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/enemies/base/Enemy.h"
#include "game/enemies/shots/EnemyShot.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/Pickup.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "game/weapons/Missile.h"
#include "game/weapons/Weapon.h"
#include "media/input/QelInput.h"

namespace {

constexpr i32 LEVEL_BANK = 4;
constexpr i32 MAX_BANK = 8;
constexpr i32 THRUST = 3;
constexpr i32 BANK_STEP = 2;
constexpr i32 MAX_SPEED = 10;
// The flames burn down from their points: there the wings' trailing edges end, so that each flame
// leaves the ship with no gap at every thrust and bank.
constexpr i32 FLAME_BELOW = 10;
constexpr double RESPAWN_Y = 500.0;

// Friction: one whole step per call, which stops at the centre and cannot overshoot it.
i32 towardsZero(i32 value, i32 centre)
{
    if (value > centre) return value - 1;
    if (value < centre) return value + 1;
    return value;
}

// The live members of a layer, each handed out after the walk has read its successor.
template <typename T, typename Visit>
void forEachLive(ObjectGroup* layer, Visit visit)
{
    for (BasicLink* node = layer->firstChild; node;) {
        // Read before the visit, which may remove the node it is given; the successor must still
        // exist when the visit returns.
        BasicLink* next = node->next;
        if (!node->bDead && !node->bHidden) visit(static_cast<T*>(node));
        node = next;
    }
}

}  // namespace

PlayerShip::PlayerShip(i32 playerIndex_) : ShipControls(playerIndex_), targetX(213 * playerIndex_ + 214)
{
    minX = 20;
    minY = 80;
    maxY = 400;
    maxX = 620;
    for (EngineFlame& flame : flames) flame.bTrail = true;
    // The first draw comes before steer picks an image, so one is needed already here.
    pSurface = gameGlobal()->fighterChain(playerIndex)->getSurf(bank);
}

void PlayerShip::frame()
{
    // The flames sit 10 either side when level and 6 at full bank (0 or 8).
    const i32 spread = 10 - std::abs(LEVEL_BANK - bank);
    // The flags are still the previous frame's.
    const i32 power = bUp ? 5 : (bLeft || bRight) ? 3 : 0;
    const double flameX[2] = {x - spread, x + spread};
    for (i32 side = 0; side < 2; ++side) {
        flames[side].power = power;
        flames[side].x = flameX[side];
        flames[side].y = y + FLAME_BELOW;
        flames[side].frame();
    }

    ShipControls::frame();

    // Counted down before the enemy test below: of the 50 frames respawn gives, 49 skip that test,
    // and the 50th still draws the shield but can be hit.
    if (shieldTime > 0) {
        --shieldTime;
        const GameGlobal* g = gameGlobal();
        g->bmp_shield->getSurf(shieldFrame.step())->draw(x - g->cameraX, y - g->cameraY);
    }

    steer();
    fireWeapon();
    launchMissile();
    meetPickups();
    if (shieldTime == 0) meetEnemies();
}

void PlayerShip::steer()
{
    // Mouse motion moves the target directly, past friction and the speed limit; y is subtracted
    // because field y grows downwards.
    if (bMouse) {
        const Vector3& motion = qel->pQelInput->mouseMotion;
        targetX = i32(targetX + double(motion.x));
        targetY = i32(targetY - double(motion.y));
        // The mouse player banks twice as hard on the keys.
        if (bLeft) bank -= BANK_STEP;
        if (bRight) bank += BANK_STEP;
    }
    if (bLeft) {
        vx -= THRUST;
        bank -= BANK_STEP;
    }
    if (bRight) {
        vx += THRUST;
        bank += BANK_STEP;
    }
    if (bUp) vy -= THRUST;
    if (bDown) vy += THRUST;

    // Friction follows thrust: a held key takes the speed through 2, 4, 6 and 8 to 10, and letting
    // go needs ten frames to stop.
    vx = std::clamp(towardsZero(vx, 0), -MAX_SPEED, MAX_SPEED);
    vy = std::clamp(towardsZero(vy, 0), -MAX_SPEED, MAX_SPEED);
    bank = std::clamp(towardsZero(bank, LEVEL_BANK), 0, MAX_BANK);

    targetX = std::clamp(targetX + vx, minX, maxX);
    targetY = std::clamp(targetY + vy, minY, maxY);

    pSurface = gameGlobal()->fighterChain(playerIndex)->getSurf(bank);
    // Half the remaining gap closes each frame: after a respawn, y goes 500, 450, 425 towards a
    // target of 400.
    x = (targetX + x) * 0.5;
    y = (targetY + y) * 0.5;
}

void PlayerShip::fireWeapon()
{
    if (!bFire) return;
    PlayerData* player = gameGlobal()->pGameContext->pPlayers[playerIndex];
    if (!player->pWeapon->canFire()) return;
    // Only the drawn position is kicked, not the target, so steer halves the 10 units away over
    // the following frames.
    y += RECOIL;
    player->pWeapon->fire();
    player->shotsThisWave += 1;
}

void PlayerShip::launchMissile()
{
    GameContext* game = gameGlobal()->pGameContext;
    PlayerData* player = game->pPlayers[playerIndex];
    if (!bAltFire || player->missiles < 1) return;
    y += RECOIL;
    // Built after the recoil, so the missile starts from the kicked position.
    game->pPlayerShots->appendChild(new Missile(playerIndex, x, y));
    gameGlobal()->wav_missile->playAt(targetX);
    player->missiles -= 1;
    game->bMissileThisWave = 1;
    game->bMissileThisSystem = 1;
    game->bMissileThisGame = 1;
}

void PlayerShip::meetPickups()
{
    forEachLive<Pickup>(gameGlobal()->pGameContext->pPickups, [this](Pickup* pickup) {
        if (!collides(pickup)) return;
        onPickup(pickup);
        pickup->collect(this);
    });
}

void PlayerShip::meetEnemies()
{
    GameContext* game = gameGlobal()->pGameContext;
    forEachLive<Enemy>(game->pEnemies, [this](Enemy* enemy) {
        if (!collides(enemy)) return;
        onRammed(enemy);
        enemy->onRammed(this);
    });
    forEachLive<EnemyShot>(game->pEnemyShots, [this](EnemyShot* shot) {
        if (!collides(shot)) return;
        onShot(shot);
        shot->onHitShip(this);
    });
}

void PlayerShip::respawn()
{
    // targetX is kept, so the ship comes back in the column it was heading for.
    targetY = maxY;
    x = targetX;
    vx = vy = 0;
    y = RESPAWN_Y;
    shieldTime = SHIELD_FRAMES;
}

void PlayerShip::setTrail(bool on)
{
    for (EngineFlame& flame : flames) flame.bTrail = on;
}
