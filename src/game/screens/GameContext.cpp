#include "game/screens/GameContext.h"

#include <algorithm>
#include <cmath>

#include "core/Formatting.h"
#include "core/Qel.h"
#include "core/ContextManager.h"
#include "core/ResourceManager.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/enemies/space/Asteroid.h"
#include "game/objects/ObjectGroup.h"
#include "game/players/Hud.h"
#include "game/resources/ResourceHandle.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/scenes/SkyBackground.h"
#include "game/waves/TextMessage.h"
#include "media/QelAudio.h"
#include "media/SoundStream.h"
#include "platform/Random.h"

namespace {

constexpr double WARP_SPEED = -32.0;
constexpr i32 BURNING_SKY_AFTER_SYSTEM = 7;
constexpr i32 MESSAGE_LINES_Y[GameContext::MESSAGE_COUNT] = {125, 150, 190};

template <typename T>
void deleteMember(T*& member)
{
    delete member;
    member = nullptr;
}

}  // namespace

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
    GameScreen::tickContents(time, dt);
    forEachMember([time, dt](GameObject* member) { member->tick(time, dt); });
}

void GameContext::frame()
{
    swayFormation();
    measureTeamDistance();
    forEachMember([](GameObject* member) { member->frame(); });
    sendBurningAsteroid();
    testEndOfWave();
    if (qel->debugLevel > 0) drawDebugLine();
}

void GameContext::swayFormation()
{
    // The box the formation birds built during the previous frame; they widen it again this frame.
    formationSway.minimum = 40 - formationMinX;
    formationSway.maximum = 600 - formationMaxX;
    formationSway.step();
    formationMinX = 640;
    formationMaxX = 0;
}

void GameContext::measureTeamDistance()
{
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
    if (platform::random() % (100 / (system - 6)) != 0) return;
    const i32 size = 4 + 4 * (platform::random() % 2);
    const double startY = platform::random() % 480 - 640;
    const double startX = -(platform::random() % 640);
    pExplosions->appendChild(new Asteroid(startX, startY, Asteroid::BURNING, size, angles::QUARTER_PI, 4.0, 10.0));
}

void GameContext::testEndOfWave()
{
    // Asking again for the pending state does not restart its delay.
    if (state == WAVE_ON && !pEnemies->firstChild) gotoState(WAVE_CLEARED, 1.0);
}

void GameContext::drawDebugLine()
{
    gameGlobal()->fontSmall->drawText(240, 20, format("wave=%d stage=%d system=%d", wave, stage, system), 0);
}

void GameContext::start()
{
    gameGlobal()->pGameContext = this;
    global->pContextManager->push(this);
    bFinished = 1;
    gotoState(1, 0.0);
}

i32 GameContext::countPlaying() const
{
    i32 playing = 0;
    for (const PlayerData* player : pPlayers)
        if (player && player->isPlaying()) ++playing;
    return playing;
}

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
