#pragma once
// Picking the image of a rotation strip for a heading: image 0 shows the heading straight up
// (-pi/2 in field angles, y down) and the images follow clockwise.
#include "core/Types.h"

class Surface;
class SurfaceChain;

// The nearest of n images for the heading (halves round upwards); a heading a hair short of a
// full turn gives image 0.
i32 angleToFrame(double angle, i32 n);
// The chain's image for the heading, the chain's images forming the strip.
Surface* surfaceForAngle(double angle, SurfaceChain* chain);
