/*
 * Turns a heading into an image index by rounding to the nearest equal slice.
 */
#include "game/resources/RotationStrip.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/resources/SurfaceChain.h"

i32 angleToFrame(double angle, i32 n)
{
    double a = angle + angles::HALF_PI;
    while (a < 0) a += angles::TWO_PI;
    while (a >= angles::TWO_PI) a -= angles::TWO_PI;
    // With 16 images, heading 0 gives 4.5, so image 4; 15.6 slices become 16.1 and wrap to 0.
    i32 index = i32(std::trunc((a + (angles::TWO_PI / n) * 0.5) * n / angles::TWO_PI));
    while (index < 0) index += n;
    while (index > n - 1) index -= n;
    return index;
}

Surface* surfaceForAngle(double angle, SurfaceChain* chain)
{
    return chain->getSurf(angleToFrame(angle, chain->count));
}
