/*
 * Runs one game as a wave script on the screen's state machine. Entering a state calls
 * onStateChanged, whose handler does the work and usually books the next state with a delay:
 * newWave, announce, the enemies, the cleared wave, with a detour through newSystem and approach
 * before the first of ten waves. The frame pass moves and draws the members, then checks whether
 * the enemies layer is empty, which is what ends a wave. The counters that onWaveStart resets are
 * the ones onWaveCleared judges.
 */
#include "game/screens/GameContext.h"

#include <algorithm>
#include <cmath>

#include "core/engine/Formatting.h"
#include "core/engine/Qel.h"
#include "core/screens/ContextManager.h"
#include "core/app/ResourceManager.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/enemies/base/Enemy.h"
#include "game/enemies/space/Asteroid.h"
#include "game/objects/ObjectGroup.h"
#include "game/pickups/power/Atom.h"
#include "game/players/Hud.h"
#include "game/players/HudAward.h"
#include "game/resources/ResourceHandle.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/EndingScreen.h"
#include "game/screens/EndingTextScreen.h"
#include "game/waves/FlowScreens.h"
#include "game/waves/TextMessage.h"
#include "game/waves/WavePlan.h"
#include "game/waves/WaveSpawner.h"
#include "game/weapons/Weapon.h"
#include "language/Language.h"
#include "media/audio/QelAudio.h"
#include "media/input/QelInput.h"
#include "media/audio/SoundStream.h"
#include "platform/input/KeyCodes.h"
#include "platform/system/Random.h"

namespace {

constexpr i32 BURNING_SKY_AFTER_SYSTEM = 7;
constexpr i32 MESSAGE_LINES_Y[GameContext::MESSAGE_COUNT] = {125, 150, 190};
constexpr i32 MYSTERY_WAVE = 60;  // the last wave of the asteroid belt

const char* text(i32 row)
{
    return qel->pLanguage->getText(row);
}

template <typename T>
void deleteMember(T*& member)
{
    delete member;
    // Cleared because the destructor goes on to delete more: countPlaying, randomPlayer and
    // forEachMember test for null and so skip a player already gone.
    member = nullptr;
}

}  // namespace

// The sway bounds given here last only until the first frame, when swayFormation computes 40 - 640
// = -600 and 600 - 0 = 600, as no bird has widened the box yet.
GameContext::GameContext() : formationSway(0, 80, -1, 0)
{
    bDeleteOnExit = 1;
    bEscapeCloses = 0;  // Escape pauses instead
    bFadeIn = 1;

    for (i32 player = 0; player < PLAYER_COUNT; ++player) {
        pPlayers[player] = new PlayerData(player);
        pHuds[player] = new Hud(player);
    }
    pSky = new SkyBackground(false);
    GameGlobal* game = gameGlobal();
    ResourceHandle* const messageFonts[MESSAGE_COUNT] = {game->fontMedium, game->fontLarge, game->fontMedium};
    for (i32 line = 0; line < MESSAGE_COUNT; ++line)
        pMessages[line] = new TextMessage(messageFonts[line], MESSAGE_LINES_Y[line]);

    pEnemies = new ObjectGroup();
    pEnemyShots = new ObjectGroup();
    pPlayerShots = new ObjectGroup();
    pTrails = new ObjectGroup();
    pEffects = new ObjectGroup();
    pExplosions = new ObjectGroup();
    pPickups = new ObjectGroup();

    pSky->targetSpeedY = WARP_SPEED;
    for (i32 w = 1; w <= WaveTitleRecord::WAVE_COUNT; ++w) waveTitles[w] = WaveTitleRecord::forWave(w);
}

GameContext::~GameContext()
{
    deleteMember(pPlayers[0]);
    deleteMember(pHuds[0]);
    deleteMember(pPlayers[1]);
    deleteMember(pHuds[1]);
    deleteMember(pSky);
    for (TextMessage*& message : pMessages) deleteMember(message);
    for (ObjectGroup** layer : {&pEnemies, &pEnemyShots, &pPlayerShots, &pTrails, &pEffects, &pExplosions, &pPickups})
        deleteMember(*layer);

    // A screen that was never started leaves a running game alone.
    GameGlobal* game = gameGlobal();
    if (game->pGameContext == this) game->pGameContext = nullptr;
    qel->pQelAudio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicMenu", true)));
}

template <typename Visit>
void GameContext::forEachMember(Visit visit)
{
    // Back to front: the sky first, the head-up displays last.
    GameObject* const members[] = {
        pSky,        pTrails,      pEnemyShots,  pPlayerShots, pPickups,     pEnemies,  pEffects, pPlayers[0],
        pPlayers[1], pExplosions,  pMessages[0], pMessages[1], pMessages[2], pHuds[0],  pHuds[1],
    };
    for (GameObject* member : members)
        if (member) visit(member);
}

void GameContext::tickContents(double time, double dt)
{
    // The players, layers and displays are plain members, not children of this screen, so the base
    // pass does not reach them; they are ticked here, after the state machine and the clock copy.
    GameScreen::tickContents(time, dt);
    forEachMember([time, dt](GameObject* member) { member->tick(time, dt); });
}

void GameContext::frame()
{
    // Must come before the members' frames: it uses up the previous frame's box and empties it, so
    // that the birds framed next can build a new one.
    swayFormation();
    measureTeamDistance();
    forEachMember([](GameObject* member) { member->frame(); });
    sendBurningAsteroid();
    testEndOfWave();
    testPause();
    if (qel->debugLevel > 0) drawDebugLine();
}

void GameContext::onEnter(bool bFirstTime)
{
    GameScreen::onEnter(bFirstTime);
    qel->pQelAudio->releaseSounds();
}

void GameContext::onExit(bool bFinal)
{
    GameScreen::onExit(bFinal);
    // A game that ends under another screen (quit from the pause dialog, the closing screens)
    // is popped without coming to the top again: its held sounds would wait for the next game.
    if (bFinal) qel->pQelAudio->stopHeldSounds();
    else qel->pQelAudio->holdSounds();
}

void GameContext::swayFormation()
{
    // The box the formation birds built during the previous frame; they widen it again this frame.
    formationSway.minimum = 40 - formationMinX;
    // Birds spanning x 100 to 500 give a range of -60 to 100, which keeps the box between 40 and
    // 600.
    formationSway.maximum = 600 - formationMaxX;
    formationSway.step();
    // The box is reset inside out, 640 for its left and 0 for its right, so the first bird on the
    // screen replaces both values.
    formationMinX = 640;
    formationMaxX = 0;
}

void GameContext::measureTeamDistance()
{
    // The ship pointers below are read without a null test, so a player who is playing must have a
    // ship.
    if (countPlaying() != 2) return;
    const PlayerShip* first = pPlayers[0]->pShip;
    const PlayerShip* second = pPlayers[1]->pShip;
    maxTeamDistance = std::max(maxTeamDistance, std::hypot(first->x - second->x, first->y - second->y));
}

void GameContext::sendBurningAsteroid()
{
    // Scenery of the late systems, in front of everything: in the explosions layer nothing shoots
    // it and it harms no ship.
    if (system <= BURNING_SKY_AFTER_SYSTEM) return;
    // The chance per frame is one in 50 in system 8, one in 33 in system 9 and one in 25 in system
    // 10.
    if (platform::random() % (100 / (system - 6)) != 0) return;
    const i32 size = 4 + 4 * (platform::random() % 2);
    const double startY = platform::random() % 480 - 640;
    const double startX = -(platform::random() % 640);
    pExplosions->appendChild(new Asteroid(startX, startY, Asteroid::BURNING, size, angles::QUARTER_PI, 4.0, 10.0));
}

// The state test is needed because the enemies layer is also empty between waves. The state stays
// WAVE_ON during the one-second delay, so the request is repeated in those frames.
void GameContext::testEndOfWave()
{
    // Asking again for the pending state does not restart its delay.
    if (state == WAVE_ON && !pEnemies->firstChild) gotoState(WAVE_CLEARED, 1.0);
}

void GameContext::testPause()
{
    const QelInput* input = qel->pQelInput;
    if (!input->isKeyPressed(platform::KEY_PAUSE) && !input->isKeyPressed(platform::KEY_ESCAPE)) return;
    global->pContextManager->push(FlowScreens::pauseDialog(*this));
}

void GameContext::drawDebugLine()
{
    gameGlobal()->fontSmall->drawText(240, 20, format("wave=%d stage=%d system=%d", wave, stage, system), 0);
}

void GameContext::start()
{
    // Set before the push, so that whatever the push sets off already finds this as the running
    // game.
    gameGlobal()->pGameContext = this;
    global->pContextManager->push(this);
    bFinished = 1;
    // State 1 is NEW_WAVE; newWave raises wave from 0 to 1, so play begins at stage 0 of system 0.
    gotoState(1, 0.0);
}

i32 GameContext::countPlaying() const
{
    i32 playing = 0;
    for (const PlayerData* player : pPlayers)
        if (player && player->isPlaying()) ++playing;
    return playing;
}

// The result is -1 when nobody plays, so a caller must test it before using it as an index.
i32 GameContext::randomPlayer() const
{
    const bool first = pPlayers[0] && pPlayers[0]->isPlaying();
    const bool second = pPlayers[1] && pPlayers[1]->isPlaying();
    if (first && second) return platform::random() % 2;
    if (first) return 0;
    if (second) return 1;
    return -1;
}

void GameContext::clearField()
{
    for (PlayerData* player : pPlayers)
        if (player && player->isPlaying()) player->gotoState(PlayerData::JOINING, 0.0);
    for (ObjectGroup* layer : {pEnemyShots, pPlayerShots, pPickups, pTrails, pEffects, pExplosions})
        layer->destroyChildren();
    for (TextMessage* message : pMessages) message->hide();
    bMissileThisSystem = 0;
}

void GameContext::award(i32 player, i32 titleRow, i32 points, i32 icon)
{
    pHuds[player]->addMessage(new HudAward(player, text(titleRow), "", points, icon));
}

void GameContext::onWaveStart()
{
    // Paid as wave 60 is announced, before it is fought, so setting bMissileThisGame during that
    // wave comes too late to lose it.
    if (wave == MYSTERY_WAVE && !bMissileThisGame)
        for (i32 player = 0; player < PLAYER_COUNT; ++player)
            if (pPlayers[player]->isPlaying()) award(player, BONUSMYSTERY, 200000, 4);

    bFirstKillOpen = 1;
    maxTeamDistance = 0.0;
    bMissileThisWave = 0;
    waveStartTime = clock;
    for (u8& dropped : bDroppedThisWave) dropped = 0;
    for (PlayerData* player : pPlayers) {
        player->killsThisWave = 0;
        player->shotsThisWave = 0;
        player->lastPickupTime = 0.0;
    }

    // On rookie difficulty a weapon left behind by the systems gets atoms to catch up with.
    if (pPlayers[0]->difficulty != 0) return;
    // The target is 0 in systems 0 to 2, 1 in systems 3 to 5 and 3 in systems 9 and 10. The first
    // player's difficulty has decided for both players.
    const i32 target = system / 3;
    for (i32 player = 0; player < PLAYER_COUNT; ++player) {
        if (!pPlayers[player]->isPlaying()) continue;
        const i32 level = pPlayers[player]->pWeapon->level;
        if (level >= target) continue;
        award(player, BONUSCHARITY, 0, 4);
        // One atom for each missing level: in system 7 the target is 2, so a weapon at level 0
        // gets two, starting 10 to 109 above the top edge.
        for (i32 i = 0; i < target - level; ++i) {
            const double y = -10 - (platform::random() % 100);
            const double x = 20 + (platform::random() % 600);
            pPickups->appendChild(new Atom(x, y, true));
        }
    }
}

void GameContext::onWaveCleared()
{
    // A missile in the wave spoils both bonuses for both players.
    if (bMissileThisWave) return;
    for (i32 player = 0; player < PLAYER_COUNT; ++player) {
        const PlayerData* data = pPlayers[player];
        // Needs at least as many kills as shots: 20 kills from 20 shots earn it, from 21 they do
        // not. Asking for a kill bars a player who neither fired nor hit, where 0 >= 0 would pass.
        if (data->isPlaying() && data->killsThisWave > 0 && data->killsThisWave >= data->shotsThisWave)
            award(player, BONUSEFFICIENCY, 15000, 1);
    }
    if (countPlaying() != 2) return;
    const i32 k0 = pPlayers[0]->killsThisWave;
    const i32 k1 = pPlayers[1]->killsThisWave;
    // Both must have kills: 12 against 9 pays the first player, while 12 against 0, or a tie, pays
    // nobody.
    if (k0 > k1 && k1 > 0) award(0, BONUSDESTROYER, 10000, 5);
    else if (k1 > k0 && k0 > 0) award(1, BONUSDESTROYER, 10000, 5);
}

void GameContext::onStateChanged()
{
    switch (state) {
    case NEW_WAVE: newWave(); break;
    case ANNOUNCE: announce(); break;
    case WAVE_ON: WavePlan(*this, WaveSpawner::standard()).createEnemies(); break;
    case WAVE_CLEARED:
        onWaveCleared();
        // Stage 9 is the tenth wave of a system, so clearing it ends the system; after any other
        // stage the next wave follows without delay.
        gotoState(stage == 9 ? SYSTEM_CLEARED : NEW_WAVE, 0.0);
        break;
    case NEW_SYSTEM: newSystem(); break;
    case APPROACH: approach(); break;
    case SYSTEM_CLEARED: systemCleared(); break;
    case GAME_OVER: gameOver(); break;
    case END_OF_GAME: endOfGame(); break;
    default: break;
    }
}

void GameContext::newWave()
{
    // Waves count from 1, hence the subtraction below: wave 10 is stage 9 of system 0 and wave 11
    // is stage 0 of system 1.
    wave += 1;
    stage = (wave - 1) % 10;
    system = (wave - 1) / 10;
    if (stage == 0) gotoState(NEW_SYSTEM, 0.0);
    else gotoState(ANNOUNCE, 1.0);
}

void GameContext::announce()
{
    const WaveTitleRecord& title = waveTitles[wave];
    pSky->targetSpeedY = title.skySpeed;
    for (PlayerData* player : pPlayers)
        if (player->isPlaying()) player->pShip->setTrail(false);
    pMessages[0]->setText(title.text0, 2.0, title.blink0);
    pMessages[1]->setText(title.text1, 2.0, title.blink1);
    pMessages[2]->setText(title.text2, 2.0, title.blink2);
    // The counts are cleared one second before WAVE_ON creates the enemies, so their kills fall
    // into the new wave.
    onWaveStart();
    gotoState(WAVE_ON, 1.0);
}

void GameContext::newSystem()
{
    // Pushed under the travel screen, the cut-scene shows after the flight.
    ContextManager* screens = global->pContextManager;
    screens->push(FlowScreens::systemCutscene(system));
    screens->push(FlowScreens::travelScreen());
    clearField();
    gotoState(APPROACH, 3.0);
}

void GameContext::approach()
{
    pMessages[0]->setText(text(NEWSYSTEM), 2.0, 0);
    // The planet names must stand in consecutive text rows in system order: system 0 reads
    // PLANETNAME1, system 10 the tenth row after it.
    pMessages[1]->setText(text(PLANETNAME1 + system), 2.0, 0);
    for (Hud* hud : pHuds) hud->bRetracted = false;
    gameGlobal()->wav_engineStop->play();
    gotoState(ANNOUNCE, 3.0);
}

void GameContext::systemCleared()
{
    GameGlobal* game = gameGlobal();
    game->wav_engineStart->play();
    if (system == LAST_SYSTEM) {
        pMessages[1]->setText(text(SYSTEMEND10), 4.0, 1);
        pMessages[2]->setText(text(SYSTEMEND10B), 3.0, 1);
        game->wav_win->play();
    } else {
        pMessages[1]->setText(text(SYSTEMENDDEFAULT), 2.5, 0);
        pMessages[2]->setText(text(SYSTEMENDDEFAULTB), 2.5, 2);
    }
    pSky->targetSpeedY = WARP_SPEED;
    for (Hud* hud : pHuds) hud->bRetracted = true;
    for (PlayerData* player : pPlayers)
        if (player->isPlaying()) player->pShip->setTrail(true);
    if (system < LAST_SYSTEM) {
        gotoState(NEW_WAVE, 3.0);
        return;
    }
    bCompleted = 1;
    // Keeps the planned end on the screen clock, so that gameOver can work out how much of the ten
    // seconds is left.
    endOfGameAt = clock + 10.0;
    gotoState(END_OF_GAME, 10.0);
}

void GameContext::gameOver()
{
    // The last ship lost while a completed game waits for its end: the game stays won and ends
    // when it was going to.
    if (bCompleted) {
        // A plain assignment runs no handler, so systemCleared does not repeat its messages or set
        // a new end time.
        state = SYSTEM_CLEARED;
        // With the end due at 510 and the last ship lost at 504, a delay of 6 remains; the lower
        // bound of 0 covers a due time already past.
        gotoState(END_OF_GAME, std::max(endOfGameAt - clock, 0.0), true);
        return;
    }
    pMessages[1]->setText(text(GAMEOVER), 4.0, 1);
    gameGlobal()->wav_bonewah->play();
    gotoState(END_OF_GAME, 5.0);
}

void GameContext::endOfGame()
{
    GameGlobal* game = gameGlobal();
    ContextManager* screens = game->pContextManager;
    bFinished = 1;
    // The screen pushed last shows first, so the player sees the reverse of this order: ending
    // text, ending picture, closing scene, highscores.
    screens->push(FlowScreens::highscores());
    game->profileManager.newestHighscore = -1;
    screens->push(FlowScreens::closingScene(*this));
    if (game->settings.bInGameMusic)
        qel->pQelAudio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicCutscene", true)));
    if (bCompleted) {
        // Its constructor starts the winners' music, so it has to be built after the cut-scene
        // music was requested above, or that would replace it.
        screens->push(new EndingScreen());
        screens->push(new EndingTextScreen());
    }
}
