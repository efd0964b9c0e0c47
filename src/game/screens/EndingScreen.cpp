/*
 * Builds a strip of two sky pictures and the ending picture, then slides the camera along it one
 * unit a frame.
 */
#include "game/screens/EndingScreen.h"

#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/GameGlobal.h"
#include "game/objects/Sprite.h"
#include "game/resources/Surface.h"
#include "media/audio/QelAudio.h"
#include "media/audio/SoundStream.h"

EndingScreen::EndingScreen()
{
    bAnyKeyCloses = 1;
    bDeleteOnExit = 1;
    bFadeIn = 1;
    // Entering the screen copies this into the game camera, so the strip is shown from its left
    // end.
    savedCameraX = -1280.0;

    GameGlobal* game = gameGlobal();
    appendChild(new Sprite(-1280, 0, game->bmp_sky));
    appendChild(new Sprite(-640, 0, game->bmp_sky));
    appendChild(new Sprite(0, 0, game->bmp_ending));
    // Anchored at its bottom right: it lies left of the picture, on the bottom edge.
    appendChild(new Sprite(0, 480, game->bmp_endingEarthPan));
    if (game->settings.bInGameMusic)
        qel->pQelAudio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicWin", true)));
}

void EndingScreen::frame()
{
    GameGlobal* game = gameGlobal();
    // From -1280 the pan takes 1280 frames and stops at 0, where the ending picture fills the
    // view.
    if (game->cameraX < 0.0) game->cameraX += 1.0;
    if (clock > OVERLAY_AFTER) game->bmp_endingOverlay->draw(320, 15);
}
