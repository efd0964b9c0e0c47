/*
 * Joins ship, car script and siren for the chase scenes: derived constructors queue the path and
 * build the car, and popping the scene silences the siren.
 */
#include "game/scenes/systems/PoliceChaseCutscene.h"

PoliceChaseCutscene::PoliceChaseCutscene(double sirenTime, double riseSpeed)
    : sirenChannel(requiredSound("wav_policeSiren")), car{copCar, carFlames, sirenTime, riseSpeed}
{
}

void PoliceChaseCutscene::frame()
{
    fighter.frame();
    car.frame(*this, sirenChannel);
    finishWhenPathEnded();
}

void PoliceChaseCutscene::onPopped()
{
    sirenChannel.stop();
    Cutscene::onPopped();
}
