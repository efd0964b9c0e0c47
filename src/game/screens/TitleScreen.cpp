#include "game/screens/TitleScreen.h"

#include "core/ContextManager.h"
#include "core/Global.h"
#include "core/ScreenFader.h"

TitleScreen::TitleScreen()
{
    bDeleteOnExit = 1;
    bAnyKeyCloses = 1;
    lifetime = DURATION;
    savedCameraX = 640.0;
}

void TitleScreen::restoreCamera()
{
    GameScreen::restoreCamera();
    ScreenFader* fader = global->pContextManager->pFader;
    fader->fadeAmount = 1.0f;
    fader->fadeTarget = 0.0f;
}
