/*
 * Combines a ship path with a stop, a light that changes by frame counts and a saucer that crosses
 * from 7 seconds on. These run separately, so the light's holds and the ship's waits have to be
 * tuned together.
 */
#include "game/scenes/systems/CutsceneTrafficLight.h"

#include "game/GameGlobal.h"
#include "game/objects/Sprite.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"

namespace {

constexpr double SAUCER_GONE_X = 670.0;

}  // namespace

CutsceneTrafficLight::CutsceneTrafficLight() : humChannel(requiredSound("wav_jetsonsEngine"))
{
    GameGlobal* game = gameGlobal();
    // Red for 100 frames, amber for 187, then green for good.
    SurfaceChain* light = game->bmp_cutscene_trafficlight;
    // The holds are set on the shared game pictures, not on a copy; green follows after 100 + 187
    // = 287 frames.
    light->getSurf(0)->frameHold = 100;
    light->getSurf(1)->frameHold = 187;
    light->linkFrames(LINK_HOLD, 0, -1);

    fighter.startAt(270.0, 550.0);
    fighter.waitFor(4.0);
    fighter.flyTo(270.0, 320.0);
    fighter.waitFor(6.0);
    fighter.flyTo(270.0, -50.0);
    fighter.waitFor(1.0);

    addProp(320.0, 300.0, light->getSurf(0));
    saucer = addProp(-30.0, 200.0, game->bmp_flyingsaucer->getSurf(0));
}

void CutsceneTrafficLight::frame()
{
    fighter.frame();
    if (atTime(7.0)) {
        humChannel.setPan(-1.0f, 0.0);
        humChannel.play();
        humChannel.setPan(1.0f, 5.5);
    }
    if (after(7.0)) {
        // From -30 at 5 a frame, the saucer reaches 670 after 140 frames, and then the hum stops.
        if (saucer->x < SAUCER_GONE_X) saucer->x += 5.0;
        else humChannel.stop();
    }
    finishWhenPathEnded();
}

void CutsceneTrafficLight::onPopped()
{
    // Also covers a scene that is closed while the saucer is still crossing.
    humChannel.stop();
    Cutscene::onPopped();
}
