#include "game/scenes/systems/CutsceneBillboard.h"

#include "game/GameGlobal.h"

CutsceneBillboard::CutsceneBillboard() : PoliceChaseCutscene(7.0, 5.0)  // siren at 7 s, then up 5 a frame
{
    fighter.mover.speed = 8.0;
    fighter.setFlamePower(5);
    fighter.startAt(220.0, 550.0);
    fighter.waitFor(3.0);
    fighter.flyTo(220.0, -50.0);
    fighter.waitFor(6.0);

    car.build(*this, 320.0, 240.0);
    // Drawn over the car, which hides behind it until it rises.
    addProp(320.0, 240.0, gameGlobal()->bmp_cutscene_billboard);
}
