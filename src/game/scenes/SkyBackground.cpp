/*
 * Moves the picture's offset, wraps it and draws four copies. An unlocked sky scrolls and writes
 * the camera from its shake; a locked one only reads the camera.
 */
#include "game/scenes/SkyBackground.h"

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/resources/Surface.h"
#include "media/graphics/QelGraphics.h"

namespace {

// Steps of 1.0 land on the target only across a whole-number gap: from 0 towards 2.5 the speed
// stays at 2, as the step to 3 is taken back.
void easeTowards(double& speed, double target)
{
    if (target > speed) speed += 1.0;
    if (target < speed) speed -= 1.0;
}

// 10 becomes -9, then 8, ... 0.
i32 decayShake(i32 shake)
{
    if (shake > 0) return 1 - shake;
    if (shake < 0) return -1 - shake;
    return 0;
}

}  // namespace

SkyBackground::SkyBackground(bool bCameraLocked_) : Sprite(0.0, 0.0, nullptr), bCameraLocked(bCameraLocked_) {}

void SkyBackground::frame()
{
    GameGlobal* game = gameGlobal();
    if (bCameraLocked) {
        x = -game->cameraX;
        y = -game->cameraY;
    } else {
        scroll();
    }
    wrapOffset();

    Surface* sky = game->bmp_sky;
    const i32 width = qel->pQelGraphics->fovWidth;
    const i32 height = qel->pQelGraphics->fovHeight;
    // With x at 100 on a 640-wide view, copies at 100 and -540 fill the row; y works alike.
    sky->draw(x, y);
    sky->draw(x - width, y);
    sky->draw(x, y - height);
    sky->draw(x - width, y - height);
}

void SkyBackground::scroll()
{
    easeTowards(speedX, targetSpeedX);
    easeTowards(speedY, targetSpeedY);
    x -= speedX;
    y -= speedY;
    shakeX = decayShake(shakeX);
    shakeY = decayShake(shakeY);
    x += shakeX;
    y += shakeY;
    // Written after the decay, so the camera is back at 0 once the shake has run out.
    gameGlobal()->cameraX = shakeX;
    gameGlobal()->cameraY = shakeY;
}

void SkyBackground::wrapOffset()
{
    const i32 width = qel->pQelGraphics->fovWidth;
    const i32 height = qel->pQelGraphics->fovHeight;
    while (x < 0) x += width;
    while (x > width - 1) x -= width;
    while (y < 0) y += height;
    while (y > height - 1) y -= height;
}
