#pragma once
// The shared body of the two particle bursts: particles fly out from one point in a fan, are
// moved, drawn and aged each frame (without the game camera: bursts do not shake), and the burst
// leaves once none is alive. The bursts differ only in the picture a particle shows.
#include "game/effects/Sparc.h"
#include "game/objects/GameObject.h"

class Surface;

class ParticleBurst : public GameObject {
public:
    static constexpr i32 MAXSPARCS = 250;
    static constexpr double MAXSPEED = 5.0;
    static constexpr double LIFE_PER_FRAME = 0.125;

    ~ParticleBurst() override = default;
    void frame() override;

    Sparc sparcs[MAXSPARCS];
    i32 numSparcs = 0;

protected:
    ParticleBurst() = default;
    // The particles, two draws each (offset in the arc, then speed). Particles towards the edges
    // of a partial fan live shorter; a full circle gives every particle its speed as its life.
    void fillFan(double x, double y, double maxSpeed, double startAngle, double arc);
    // The picture of a particle with the life it had at the start of this frame.
    virtual Surface* pictureFor(const Sparc& sparc) const = 0;
};
