#pragma once
// A puff of smoke: each particle runs through twenty pictures as its life runs out.
#include "game/effects/ParticleBurst.h"

class Smoke : public ParticleBurst {
public:
    // As Explosion's.
    Smoke(double x, double y, i32 numSparcs, double _maxSpeed, double startAngle, double arc);
    ~Smoke() override = default;

protected:
    Surface* pictureFor(const Sparc& sparc) const override;
};
