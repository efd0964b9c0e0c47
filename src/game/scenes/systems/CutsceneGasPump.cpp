/*
 * Queues the ship's stop and departure up front, while frame fires the two sounds by scene time;
 * changing a wait or the speed means retiming the sounds too.
 */
#include "game/scenes/systems/CutsceneGasPump.h"

#include "game/GameGlobal.h"

CutsceneGasPump::CutsceneGasPump()
{
    fighter.startAt(260.0, 550.0);
    fighter.waitFor(4.0);
    fighter.flyTo(260.0, 240.0);
    fighter.waitFor(6.0);
    fighter.flyTo(260.0, -50.0);
    fighter.waitFor(1.0);

    addProp(320.0, 240.0, gameGlobal()->bmp_cutscene_gaspump);
}

void CutsceneGasPump::frame()
{
    GameGlobal* game = gameGlobal();
    fighter.frame();
    if (atTime(3.0)) play(game->wav_engineStop);
    if (atTime(12.0)) play(game->wav_coinBounce);
    finishWhenPathEnded();
}
