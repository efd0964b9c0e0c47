/*
 * Flies a saucer from left to right, faster in later systems, while it fires bolts straight down.
 * Its engine sound runs on a channel of its own from constructor to destructor, and frame() pans
 * it along with x.
 */
#include "game/enemies/space/FlyingSaucer.h"

#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/enemies/shots/ZigzagPurple.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundChannel.h"
#include "platform/system/Random.h"

FlyingSaucer::FlyingSaucer(double x_, double y_)
{
    // The saucer owns the channel and deletes it in the destructor; the Sound it plays is not
    // deleted there.
    engineSound = new SoundChannel(static_cast<Sound*>(qel->pResourceManager->find("wav_jetsonsEngine", true)));
    x = x_;
    y = y_;
    SurfaceChain* pictures = gameGlobal()->bmp_flyingsaucer;
    pSurface = pictures->getSurf(platform::random() % pictures->count);
    dropChance[DROP_ATOM] = 2;
    dropChance[DROP_GIFTBOX] = 1;
    // Set before play() so that the engine is first heard from the left.
    engineSound->setPan(-1.0f, 0.0);
    engineSound->play();
}

FlyingSaucer::~FlyingSaucer()
{
    // Silences the channel before it is deleted.
    engineSound->stop();
    delete engineSound;
}

float FlyingSaucer::panFor(double x_)
{
    // Maps the field's width to the pan range: 0 gives -1, 320 gives 0 and 640 gives 1.
    return 2.0f * float(x_) / 640.0f - 1.0f;
}

void FlyingSaucer::frame()
{
    const i32 s = gameGlobal()->pGameContext->system;
    x += s + 5;
    if (x > GONE_X) bDead = 1;  // flew off: no score, no drop
    engineSound->setPan(panFor(x), 0.0);
    // System 5 fires every 10 frames. The system must stay below 15, where the modulus would be
    // zero.
    if (qel->frameCount % (15 - s) == 0) {
        gameGlobal()->wav_laserLow->playAt(x);
        gameGlobal()->pGameContext->pEnemyShots->appendChild(new ZigzagPurple(x, y, angles::HALF_PI, s + 5));
    }
    Sprite::frame();
}

void FlyingSaucer::die(i32 playerIndex)
{
    gameGlobal()->wav_explosionMedium->playAt(x);
    gameGlobal()->pGameContext->pExplosions->appendChild(new Explosion(x, y, 50, 2.5, 0.0, angles::TWO_PI));
    Enemy::die(playerIndex);
}
