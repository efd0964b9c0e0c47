#pragma once
// A burst of sparks: each spark shows its direction in four fading stages.
#include "game/effects/ParticleBurst.h"

class Explosion : public ParticleBurst {
public:
    // numSparcs particles at (x, y) with speeds below maxSpeed, flying out over the arc centred on
    // startAngle (radians, 0 right, pi/2 down). More than MAXSPARCS particles, or a maximum speed
    // above MAXSPEED, is fatal.
    Explosion(double x, double y, i32 numSparcs, double _maxSpeed, double startAngle, double arc);
    ~Explosion() override = default;

protected:
    Surface* pictureFor(const Sparc& sparc) const override;
};
