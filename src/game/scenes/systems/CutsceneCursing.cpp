#include "game/scenes/systems/CutsceneCursing.h"

#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"

CutsceneCursing::CutsceneCursing()
{
    fighter.startAt(320.0, 260.0);
    fighter.waitFor(9.0);
    addProp(330.0, 220.0, gameGlobal()->bmp_cutscene_copcar->getSurf(0));
}

void CutsceneCursing::frame()
{
    GameGlobal* game = gameGlobal();
    // Pinned: the ship stands there from the first frame instead of sweeping in.
    fighter.x = 320.0;
    fighter.y = 260.0;
    fighter.frame();
    if (atTime(3.0)) play(game->wav_cursing);
    if (atTime(6.0)) play(game->wav_bonewah);
    finishWhenPathEnded();
}
