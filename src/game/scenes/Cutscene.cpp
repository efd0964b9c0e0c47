/*
 * Holds the set and helpers the cut-scenes share: the constructor installs the sky and starts the
 * music, and onPopped fades it. The base frame does nothing, so a derived scene must call the
 * puffs and the end test from its own frame.
 */
#include "game/scenes/Cutscene.h"

#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Smoke.h"
#include "game/objects/Sprite.h"
#include "game/resources/ResourceHandle.h"
#include "media/audio/QelAudio.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundStream.h"

namespace {

constexpr double MUSIC_FADE_SECONDS = 1.0;

}  // namespace

Cutscene::Cutscene() : sky(true)
{
    bDeleteOnExit = 1;
    bAnyKeyCloses = 1;
    bFadeIn = 1;
    preObject = &sky;
    // Started here, under the travel screen that is pushed above the scene; the same stream
    // again goes on playing.
    if (gameGlobal()->settings.bInGameMusic)
        qel->pQelAudio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicCutscene", true)));
}

Cutscene::~Cutscene()
{
    // Only this one is deleted: preObject points at the embedded sky, which goes with the members.
    delete postObject;
}

void Cutscene::frame() {}

void Cutscene::onPopped()
{
    qel->pQelAudio->fadeMusic(0.0f, MUSIC_FADE_SECONDS);
}

Sprite* Cutscene::addProp(double x, double y, Surface* picture)
{
    auto* prop = new Sprite(x, y, picture);
    appendChild(prop);
    return prop;
}

void Cutscene::fighterPuffs()
{
    for (i32 i = 0; i < CutsceneFighter::FLAME_COUNT; ++i) {
        double px = 0.0, py = 0.0;
        CutsceneFighter::exhaustPoint(i, fighter.x, fighter.y, fighter.heading, px, py);
        puff(px, py);
    }
}

void Cutscene::puff(double x, double y)
{
    prependChild(new Smoke(x, y, 5, 3.0, angles::HALF_PI, angles::PI));
}

void Cutscene::finishWhenPathEnded()
{
    // Raises the flag and never clears it, so calling again after the end changes nothing.
    if (fighter.mover.bPathEnded) bFinished = 1;
}

Sound* Cutscene::requiredSound(const char* key)
{
    // The cast is unchecked, so the key must name a sound.
    return static_cast<Sound*>(qel->pResourceManager->find(key, true));
}

void Cutscene::play(ResourceHandle* sound)
{
    sound->play();
}
