/*
 * Ties a screen's camera, fade and clock to the stack's enter, exit, tick and render calls, so
 * that subclasses mostly fill in frame.
 */
#include "game/screens/GameScreen.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/screens/ScreenFader.h"
#include "core/engine/Qel.h"
#include "media/graphics/QelGraphics.h"
#include "game/GameGlobal.h"

GameScreen::GameScreen()
{
    bShowPointer = 0;
}

void GameScreen::onEnter(bool)
{
    restoreCamera();
}

void GameScreen::onExit(bool bFinal)
{
    saveCamera();
    if (bFinal) onPopped();
}

void GameScreen::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    clock = time;
}

void GameScreen::render()
{
    const QelGraphics* graphics = qel->pQelGraphics;
    // The alpha pass must return before Context::render, which would run the game objects a second
    // time.
    if (graphics && graphics->bAlphaCapture) {
        drawRecording.replay();
        return;
    }
    const bool recording = qel->isAlphaScreenshotFrame();
    if (recording) drawRecording.start();
    Context::render();
    if (recording) drawRecording.stop();
}

void GameScreen::renderContents()
{
    Context::renderContents();
    frame();
}

void GameScreen::frame() {}

void GameScreen::restoreCamera()
{
    GameGlobal* game = gameGlobal();
    game->cameraX = savedCameraX;
    game->cameraY = savedCameraY;
    ScreenFader* fader = global->pContextManager->pFader;
    if (bFadeIn) {
        fader->fadeAmount = 1.0f;
        fader->fadeTarget = 1.0f;
    }
    // Without bFadeIn only the target changes, so a fade already under way clears from where it
    // stands.
    fader->fadeTarget = 0.0f;
}

void GameScreen::saveCamera()
{
    savedCameraX = gameGlobal()->cameraX;
    savedCameraY = gameGlobal()->cameraY;
}

void GameScreen::onPopped() {}

bool GameScreen::atTime(double t) const
{
    // With a delta of 0.02 and t = 13.0, a clock of 13.01 passes (12.99 < 13.0) and the next,
    // 13.03, does not.
    return t <= clock && clock - delta < t;
}
