/*
 * Starts the ship on a straight climb, then replaces that path at 6 seconds with a swerve, while
 * the pig moves by its own steps from 5.5 seconds on.
 */
#include "game/scenes/systems/CutscenePig.h"

#include "game/GameGlobal.h"
#include "game/objects/Sprite.h"
#include "game/resources/SurfaceChain.h"

CutscenePig::CutscenePig()
{
    GameGlobal* game = gameGlobal();
    fighter.startAt(270.0, 550.0);
    fighter.waitFor(2.0);
    fighter.flyTo(270.0, -50.0);
    fighter.waitFor(1.0);

    addProp(320.0, 300.0, game->bmp_cutscene_signattention);
    pig = addProp(260.0, -50.0, game->bmp_cutscene_pig->getSurf(0));
}

void CutscenePig::frame()
{
    GameGlobal* game = gameGlobal();
    fighter.frame();
    if (atTime(6.0)) {
        // Swerve from where the ship is drawn, dropping the rest of the path.
        fighter.startAt(fighter.x, fighter.y);
        // Sets off straight up and bends left: from x 270 it ends at 170.
        fighter.flyTo(fighter.x - 100.0, -50.0, 0.0, -125.0, 0.0, 0.0);
        // Keeps the scene open past 9 seconds, when the last sound plays.
        fighter.waitFor(4.0);
        play(game->wav_skid);
    }
    if (after(5.5)) {
        pig->x += 4.0;
        pig->y += 4.0;
    }
    if (between(6.0, 6.25)) fighterPuffs();
    if (atTime(6.5)) play(game->wav_carhorn);
    if (atTime(9.0)) play(game->wav_bonewah);
    finishWhenPathEnded();
}
