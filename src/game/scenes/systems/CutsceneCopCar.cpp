#include "game/scenes/systems/CutsceneCopCar.h"

CutsceneCopCar::CutsceneCopCar() : PoliceChaseCutscene(5.0, 10.0)  // siren at 5 s, then up 10 a frame
{
    fighter.mover.speed = 8.0;
    fighter.setFlamePower(5);
    fighter.startAt(320.0, 550.0);
    fighter.waitFor(3.0);
    fighter.flyTo(320.0, -50.0);
    fighter.waitFor(4.0);

    car.build(*this, 320.0, 520.0);
}
