/*
 * Sets the spark count before fillFan(), which is not passed it, and picks each spark's picture
 * from its remaining life and direction.
 */
#include "game/effects/Explosion.h"

#include <cmath>

#include "core/engine/ErrorManager.h"
#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"

Explosion::Explosion(double x, double y, i32 numSparcs_, double _maxSpeed, double startAngle, double arc)
{
    numSparcs = numSparcs_;
    QEL_ASSERT(numSparcs<=MAXSPARCS);
    QEL_ASSERT(_maxSpeed<=MAXSPEED);
    fillFan(x, y, _maxSpeed, startAngle, arc);
}

Surface* Explosion::pictureFor(const Sparc& sparc) const
{
    // Life 5 gives stage 0 and life 2 gives stage 2, so direction 7 then takes picture 71. Life 0
    // computes 4, which is held to 3.
    i32 stage = i32(std::trunc(4 * (5 - sparc.life) / 5));
    if (stage < 0) stage = 0;
    if (stage > 3) stage = 3;
    return gameGlobal()->bmp_sparc->getSurf(stage * 32 + sparc.directionFrame);
}
