/*
 * Sends the ship straight up at double the usual speed, smoking on each frame; the engine sound at
 * 2 seconds comes one second before it moves.
 */
#include "game/scenes/systems/CutsceneSignSpeedLimit.h"

#include "game/GameGlobal.h"

CutsceneSignSpeedLimit::CutsceneSignSpeedLimit()
{
    fighter.mover.speed = 8.0;
    fighter.setFlamePower(5);
    fighter.startAt(270.0, 550.0);
    fighter.waitFor(3.0);
    fighter.flyTo(270.0, -50.0);
    fighter.waitFor(3.0);

    addProp(320.0, 240.0, gameGlobal()->bmp_cutscene_signspeedlimit);
}

void CutsceneSignSpeedLimit::frame()
{
    fighter.frame();
    fighterPuffs();
    if (atTime(2.0)) play(gameGlobal()->wav_engineStart);
    finishWhenPathEnded();
}
