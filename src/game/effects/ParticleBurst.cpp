/*
 * Fills a fixed array of particles once and then runs it down frame by frame. fillFan gives the
 * first numSparcs entries their position, velocity, life and direction, and frame moves, ages and
 * draws those still alive, with the picture supplied by the subclass. numSparcs must be set before
 * fillFan, since both loops run up to it.
 */
#include "game/effects/ParticleBurst.h"

#include <cmath>

#include "game/GameAngles.h"
#include "game/resources/RotationStrip.h"
#include "game/resources/Surface.h"
#include "platform/system/Random.h"

namespace {

double randomFraction()
{
    return platform::random() / 32768.0;
}

}  // namespace

void ParticleBurst::fillFan(double x, double y, double maxSpeed, double startAngle, double arc)
{
    const double half = arc * 0.5;
    const bool partial = arc < angles::TWO_PI;
    for (i32 i = 0; i < numSparcs; ++i) {
        Sparc& sparc = sparcs[i];
        const double offset = randomFraction() * arc - half;
        const double angle = startAngle + offset;
        sparc.x = x;
        sparc.y = y;
        const double speed = randomFraction() * maxSpeed;
        sparc.vx = std::cos(angle) * speed;
        sparc.vy = std::sin(angle) * speed;
        // In a fan of arc 2, a particle 0.5 off the centre line with speed 4 lives 4 * (1 - 0.5 /
        // 1) = 2, which is 16 frames.
        sparc.life = partial ? speed * (1.0 - std::fabs(offset / half)) : speed;
        sparc.directionFrame = angleToFrame(angle, 32);
    }
}

void ParticleBurst::frame()
{
    bool anyAlive = false;
    for (i32 i = 0; i < numSparcs; ++i) {
        Sparc& sparc = sparcs[i];
        if (sparc.life <= 0) continue;
        anyAlive = true;
        sparc.x += sparc.vx;
        sparc.y += sparc.vy;
        // Chosen before the life falls, so pictureFor gets a life above 0; at 0 Smoke would ask
        // for picture 20.
        Surface* picture = pictureFor(sparc);
        sparc.life -= LIFE_PER_FRAME;
        picture->draw(sparc.x, sparc.y);
    }
    // One frame after the last particle was drawn, or at once when none ever lived.
    if (!anyAlive) bDead = 1;
}
