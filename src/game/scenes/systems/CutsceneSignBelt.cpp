/*
 * Queues a climb with a two-second stop halfway; frame only advances it and closes the scene when
 * the path ends.
 */
#include "game/scenes/systems/CutsceneSignBelt.h"

#include "game/GameGlobal.h"

CutsceneSignBelt::CutsceneSignBelt()
{
    fighter.startAt(250.0, 550.0);
    fighter.waitFor(4.0);
    fighter.flyTo(250.0, 260.0);
    fighter.waitFor(2.0);
    fighter.flyTo(250.0, -50.0);
    fighter.waitFor(2.0);

    addProp(320.0, 240.0, gameGlobal()->bmp_cutscene_signbelt);
}

void CutsceneSignBelt::frame()
{
    fighter.frame();
    finishWhenPathEnded();
}
