/*
 * Sets up a burst of smoke and maps each particle's remaining life to a picture: life 5 gives
 * picture 0, life 2.5 gives 10 and life 0.125 gives 19.
 */
#include "game/effects/Smoke.h"

#include <cmath>

#include "core/engine/ErrorManager.h"
#include "game/GameGlobal.h"
#include "game/resources/SurfaceChain.h"

Smoke::Smoke(double x, double y, i32 numSparcs_, double _maxSpeed, double startAngle, double arc)
{
    numSparcs = numSparcs_;
    QEL_ASSERT(numSparcs<=MAXSPARCS);
    QEL_ASSERT(_maxSpeed<=MAXSPEED);
    fillFan(x, y, _maxSpeed, startAngle, arc);
}

Surface* Smoke::pictureFor(const Sparc& sparc) const
{
    // A life never exceeds MAXSPEED, so the picture stays within 0-19.
    return gameGlobal()->bmp_smoke->getSurf(i32(std::trunc(20 * (5 - sparc.life) / 5)));
}
