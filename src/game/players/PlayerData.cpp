/*
 * Keeps one player's score, supplies, weapons and lives, and turns game events into bonuses.
 * Kills, food, coins and points arrive through the add methods and onKill; bonuses leave as
 * pop-ups whose constructor calls addScore again. A destroyed ship moves the player to JOINING or
 * OUT, and onStateChanged carries JOINING on to PLAYING, where the ship respawns.
 */
#include "game/players/PlayerData.h"

#include <algorithm>
#include <limits>

#include "core/engine/ErrorManager.h"
#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/effects/Smoke.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerShip.h"
#include "game/resources/ResourceHandle.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameContext.h"
#include "game/weapons/WeaponDefault.h"
#include "game/weapons/WeaponLaser.h"
#include "game/weapons/WeaponNeutron.h"
#include "language/Language.h"

namespace {

constexpr double STREAK_GAP = 1.0;       // seconds without a kill that close a streak
constexpr i32 STREAK_BONUS_FROM = 3;
constexpr double EARLY_BIRD_WINDOW = 3.0;  // seconds after the wave start
constexpr double RESPAWN_DELAY = 1.5;
constexpr i32 WRECK_PARTICLES = 50;
constexpr double WRECK_SPEED = 3.0;
constexpr i32 WRECK_SHAKE = 10;

GameContext* runningGame()
{
    return gameGlobal()->pGameContext;
}

const char* text(i32 row)
{
    return qel->pLanguage->getText(row);
}

}  // namespace

PlayerData::PlayerData(i32 playerIndex_) : playerIndex(playerIndex_)
{
    const SavedSettings& settings = gameGlobal()->settings;
    bScoreMarker = settings.bScoreMarker;
    difficulty = settings.difficulty;
    pShip = new PlayerShip(playerIndex);
    // The array order is the weapon index that switchWeapon takes and that a gift box carries as
    // its colour.
    weapons[0] = new WeaponDefault(playerIndex);
    weapons[1] = new WeaponNeutron(playerIndex);
    weapons[2] = new WeaponLaser(playerIndex);
    // With no weapon in use yet, the selection neither powers up nor hands a level over, so it
    // pays nothing and needs no display.
    switchWeapon(0);
}

PlayerData::~PlayerData()
{
    delete pShip;
    // pWeapon points at one of these, so it needs no delete of its own.
    for (Weapon* weapon : weapons) delete weapon;
}

bool PlayerData::isPlaying() const
{
    // A player in JOINING counts as playing, so waiting for a respawn does not end the game.
    return state != NOT_JOINED && state != OUT;
}

bool PlayerData::hasJoined() const
{
    return state != NOT_JOINED;
}

void PlayerData::frame()
{
    if (state != PLAYING) return;
    pShip->frame();

    // The streak is paid when it closes, not per kill: four kills, then more than a second without
    // one, give 400 points. The check waits while the player is not PLAYING.
    if (killStreak > 0 && lastKillTime + STREAK_GAP < runningGame()->clock) {
        if (killStreak >= STREAK_BONUS_FROM) award(text(BONUSMULTIKILL), killStreak * 100, 1);
        killStreak = 0;
    }
}

void PlayerData::onStateChanged()
{
    // The delay leaves 1.5 seconds between losing a ship and flying the next.
    if (state == JOINING) gotoState(PLAYING, RESPAWN_DELAY);
    else if (state == PLAYING) pShip->respawn();
}

void PlayerData::award(const char* title, i32 points, i32 icon)
{
    award(playerIndex, title, points, icon);
}

void PlayerData::award(i32 player, const char* title, i32 points, i32 icon)
{
    GameContext* game = runningGame();
    game->pHuds[player]->addMessage(new HudAward(player, title, "", points, icon));
}

void PlayerData::addScore(i32 points)
{
    // Kept inside the 32-bit range the high-score table stores instead of wrapping round.
    const i64 sum = i64(score) + points;
    score = i32(std::clamp<i64>(sum, std::numeric_limits<i32>::min(), std::numeric_limits<i32>::max()));
    if (score < nextExtraLife) return;
    // The threshold must move before the award below, whose points re-enter this method; otherwise
    // they would meet the same threshold again without end.
    nextExtraLife += extraLifeStep;
    lives += 1;
    gameGlobal()->wav_extraLife->play();
    // The pop-up pays through here again, so each threshold it crosses gives its own life.
    award(text(BONUSEXTRALIFE), 50000, 3);
}

void PlayerData::addFood(i32 amount)
{
    food += amount;
    if (food < FOOD_PER_MISSILE) return;
    // Any surplus is dropped, so one call gives at most one missile.
    food = 0;
    missiles += 1;
    gameGlobal()->wav_fanfareBig->play();
}

void PlayerData::addCoins(i32 amount)
{
    coins += amount;
    if (coins < COINS_PER_TREASURE) return;
    gameGlobal()->wav_extraLife->play();
    award(text(BONUSTREASURE), 75000, 4);
    coins = 0;
}

void PlayerData::onKill()
{
    GameContext* game = runningGame();
    killsThisWave += 1;
    killStreak += 1;
    lastKillTime = game->clock;

    // The comparison is strict: in a wave started at 10.0, a kill at 12.9 pays and one at 13.0
    // does not. The start time belongs to the game, so the first early kill closes the bonus for
    // both players.
    if (game->waveStartTime + EARLY_BIRD_WINDOW > game->clock) {
        award(text(BONUSEARLYBIRD), (game->system + 12) * 1000, 4);
        // Closed for the rest of the wave. A start time of 0.0 would leave it open while the
        // clock is still below 3 s, as it is in the first wave of a game.
        game->waveStartTime = -EARLY_BIRD_WINDOW;
    }
    // The flag is shared too, so only one of the two players gets this award.
    if (game->countPlaying() == 2 && game->bFirstKillOpen) {
        award(text(BONUSFIRSTKILL), 7000, 5);
        game->bFirstKillOpen = 0;
    }
}

// Selecting the weapon already in use powers it up, and the level copy then changes nothing.
// Selecting another one overwrites its level with the current weapon's, so a player at level 4
// stays at level 4 and any level the chosen weapon had before is lost. An index outside the array
// breaks the assertion.
void PlayerData::switchWeapon(i32 index)
{
    QEL_ASSERT(index>=0 && index<MAXWEAPONS);
    gameGlobal()->wav_switchweapon->play();
    Weapon* chosen = weapons[index];
    if (pWeapon == chosen) chosen->powerUp(1);
    if (pWeapon) chosen->level = pWeapon->level;
    pWeapon = chosen;
}

void PlayerData::shipDestroyed()
{
    // Ignores further hits once the ship is lost, so one wreck costs one life.
    if (state != PLAYING) return;
    GameContext* game = runningGame();
    GameGlobal* g = gameGlobal();

    game->pExplosions->appendChild(new Smoke(pShip->x, pShip->y, WRECK_PARTICLES, WRECK_SPEED, 0.0, angles::TWO_PI));
    game->pExplosions->appendChild(
        new Explosion(pShip->x, pShip->y, WRECK_PARTICLES, WRECK_SPEED, 0.0, angles::TWO_PI));
    game->pSky->shakeY = WRECK_SHAKE;
    g->wav_explosion->play();
    // Integer halving, so level 5 drops to 2 and level 1 to 0.
    pWeapon->level /= 2;

    lives -= 1;
    if (lives > 0) {
        gotoState(JOINING);
        return;
    }
    PlayerData* partner = game->pPlayers[1 - playerIndex];
    // With shared lives, a player who has run out takes one from the partner, who must have at
    // least two and so keeps one. The partner receives the award for it.
    if (g->settings.bSharedLives && partner->isPlaying() && partner->lives > 1) {
        partner->lives -= 1;
        gotoState(JOINING);
        award(partner->playerIndex, text(BONUSLIFEASSIST), 50000, 3);
        return;
    }
    // OUT comes before the count so that this player is no longer included; the game ends only
    // when the partner is not playing either.
    gotoState(OUT);
    if (game->countPlaying() == 0) game->gotoState(GameContext::GAME_OVER);
}
