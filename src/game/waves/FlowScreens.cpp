/*
 * Each function makes one screen and returns it as a Context, so callers need not know the
 * concrete classes.
 */
#include "game/waves/FlowScreens.h"

#include "frontend/screens/ContextHighscores.h"
#include "frontend/screens/PauseDialog.h"
#include "game/scenes/Cutscene.h"
#include "game/scenes/SceneFactory.h"
#include "game/scenes/TravelScreen.h"
#include "game/screens/GameContext.h"

Context* FlowScreens::systemCutscene(i32 system)
{
    return createSystemCutscene(system);
}

Context* FlowScreens::travelScreen()
{
    return new TravelScreen();
}

Context* FlowScreens::highscores()
{
    return new ContextHighscores();
}

// The game goes unused here, because the cutscene is made without arguments.
Context* FlowScreens::closingScene(GameContext&)
{
    return createClosingCutscene();
}

Context* FlowScreens::pauseDialog(GameContext& game)
{
    return new PauseDialog(&game);
}
