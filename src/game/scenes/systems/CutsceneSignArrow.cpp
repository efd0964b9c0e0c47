/*
 * Queues a fast pass, a return and a turn as one path, with frame changing pace at 3 seconds:
 * smoke before it, then a skid, half the speed and weaker flames.
 */
#include "game/scenes/systems/CutsceneSignArrow.h"

#include "game/GameGlobal.h"

CutsceneSignArrow::CutsceneSignArrow()
{
    fighter.mover.speed = 8.0;
    fighter.setFlamePower(5);
    fighter.startAt(270.0, 550.0);
    fighter.waitFor(1.0);
    fighter.flyTo(270.0, -50.0);
    fighter.waitFor(1.0);
    fighter.flyTo(380.0, 180.0);
    fighter.waitFor(1.0);
    // Leaves heading down and to the right, then levels out past the right edge.
    fighter.flyTo(680.0, 240.0, 50.0, 150.0, 100.0, 0.0);
    fighter.waitFor(1.0);

    addProp(320.0, 240.0, gameGlobal()->bmp_cutscene_signarrow);
}

void CutsceneSignArrow::frame()
{
    fighter.frame();
    if (before(3.0)) {
        fighterPuffs();
    } else if (atTime(3.0)) {
        play(gameGlobal()->wav_skid);
        fighter.mover.speed = 4.0;
        fighter.setFlamePower(3);
    }
    finishWhenPathEnded();
}
