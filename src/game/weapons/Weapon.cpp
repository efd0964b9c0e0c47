/*
 * Turns a request to fire into shots: the level picks a row, the subclass's table gives the plans
 * of that row, and each plan becomes a shot placed relative to the ship and appended to the
 * player-shots layer. Subclasses supply the table, the sound and the shot type through virtual
 * methods. Firing moves the next permitted time forward, which canFire compares with the game
 * clock.
 */
#include "game/weapons/Weapon.h"

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/GameContext.h"
#include "game/weapons/PlayerShot.h"
#include "language/Language.h"

namespace {

constexpr i32 SHARED_ROW = 9;  // levels 9-19
constexpr i32 MAX_POWER_ROW = 10;

}  // namespace

Weapon::Weapon(i32 playerIndex_, double fireInterval_) : playerIndex(playerIndex_), fireInterval(fireInterval_) {}

i32 Weapon::rowFor(i32 level)
{
    // Both ends are clamped, so the result stays within 0 to 10 and fits a table of ROWS entries:
    // -3 gives 0, 8 gives 8, 14 gives 9 and 25 gives 10.
    if (level >= MAX_POWER) return MAX_POWER_ROW;
    if (level >= SHARED_ROW) return SHARED_ROW;
    return level < 0 ? 0 : level;
}

std::span<const Weapon::ShotPlan> Weapon::pattern(i32 level) const
{
    return row(rowFor(level));
}

bool Weapon::canFire()
{
    return nextFireTime <= gameGlobal()->pGameContext->clock;
}

void Weapon::fire()
{
    GameContext* game = gameGlobal()->pGameContext;
    const PlayerShip* ship = game->pPlayers[playerIndex]->pShip;
    const double x = ship->x;
    const double y = ship->y;
    // The interval counts from the present clock, not from the previous due time, so a pause in
    // firing does not save up extra shots.
    nextFireTime = game->clock + fireInterval;
    if (ResourceHandle* sound = this->sound()) sound->playAt(x);
    for (const ShotPlan& plan : pattern(level))
        if (PlayerShot* shot = makeShot(x + plan.dx, y + plan.dy, plan)) game->pPlayerShots->appendChild(shot);
}

void Weapon::powerUp(i32 n)
{
    level += n;
    gameGlobal()->wav_fanfare->play();
    const Language* language = qel->pLanguage;
    HudAward* award = nullptr;
    // True just for the raise that crosses the limit: going from 18 to 21 pays the max-power
    // award, while going on from 21 to 22 takes the other branch with 22 * 1000 = 22000.
    if (level >= MAX_POWER && level - n < MAX_POWER)
        award = new HudAward(playerIndex, language->getText(BONUSMAXPOWER), "", 100000, 4);
    else
        award = new HudAward(playerIndex, language->getText(BONUSFIREPOWER), "", level * 1000, 2);
    gameGlobal()->pGameContext->pHuds[playerIndex]->addMessage(award);
}
