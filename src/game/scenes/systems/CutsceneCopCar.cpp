#include "game/scenes/systems/CutsceneCopCar.h"

CutsceneCopCar::CutsceneCopCar() : sirenChannel(requiredSound("wav_policeSiren"))
{
    fighter.mover.speed = 8.0;
    fighter.setFlamePower(5);
    fighter.startAt(320.0, 550.0);
    fighter.waitFor(3.0);
    fighter.flyTo(320.0, -50.0);
    fighter.waitFor(4.0);

    car.build(*this, 320.0, 520.0);
}

void CutsceneCopCar::frame()
{
    fighter.frame();
    car.frame(*this, sirenChannel);
    finishWhenPathEnded();
}

void CutsceneCopCar::onPopped()
{
    sirenChannel.stop();
    Cutscene::onPopped();
}
