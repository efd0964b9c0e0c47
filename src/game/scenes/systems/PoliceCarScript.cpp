/*
 * Drives a car and two flames that live in the owning scene's fields, reached through references.
 * build must fill them before the first frame call, which then runs one timed step and moves the
 * flames to the car.
 */
#include "game/scenes/systems/PoliceCarScript.h"

#include "game/GameGlobal.h"
#include "game/effects/EngineFlame.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/Cutscene.h"
#include "media/audio/SoundChannel.h"

namespace {

constexpr i32 CAR_FLAME_POWER = 3;

}  // namespace

void PoliceCarScript::build(Cutscene& scene, double x, double y)
{
    for (EngineFlame*& flame : carFlames) {
        flame = new EngineFlame();
        flame->power = CAR_FLAME_POWER;
        scene.appendChild(flame);
    }
    copCar = scene.addProp(x, y, gameGlobal()->bmp_cutscene_copcar->getSurf(0));
}

void PoliceCarScript::frame(Cutscene& scene, SoundChannel& siren)
{
    scene.fighterPuffs();
    // Tested first, so sirenTime must differ from 2 for the siren to start.
    if (scene.atTime(2.0)) {
        Cutscene::play(gameGlobal()->wav_engineStart);
    } else if (scene.atTime(sirenTime)) {
        siren.play();
    } else if (scene.after(sirenTime)) {
        copCar->y -= riseSpeed;
        for (EngineFlame* flame : carFlames) scene.puff(flame->x, flame->y);
    }
    // Runs on every frame, even before the climb, because build gives the flames no position.
    carFlames[0]->x = copCar->x - 5.0;
    carFlames[0]->y = copCar->y + 15.0;
    carFlames[1]->x = copCar->x + 5.0;
    carFlames[1]->y = copCar->y + 15.0;
}
