#include "game/effects/Feather.h"

#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"
#include "platform/system/Random.h"

namespace {

void brake(double& speed)
{
    if (speed > 0) speed -= Feather::BRAKE_PER_FRAME;
    if (speed < 0) speed += Feather::BRAKE_PER_FRAME;
}

}  // namespace

// The draws come in this order: vx, vy, frames, then the flutter's start and direction.
Feather::Feather(double x_, double y_)
    : Sprite(x_, y_, nullptr),
      vx(platform::random() % 20 - 10),
      vy(platform::random() % 20 - 10),
      framesLeft(platform::random() % 50 + 50),
      flutter(0, 15, -1, 0)
{
}

void Feather::frame()
{
    pSurface = gameGlobal()->bmp_feather->getSurf(flutter.step() / 2);
    brake(vx);
    brake(vy);
    x += vx;
    y += vy + FALL_PER_FRAME;
    Sprite::frame();
    if (--framesLeft <= 0) bDead = 1;
}
