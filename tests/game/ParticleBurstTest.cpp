// Explosions and smoke: full and partial fans, particle lives and pictures, the two checks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GameFixture.h"
#include "game/GameAngles.h"
#include "game/effects/Explosion.h"
#include "game/effects/Smoke.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/SurfaceChain.h"

namespace {

using Bursts = GameTest;

double speedOf(const Sparc& sparc)
{
    return std::hypot(sparc.vx, sparc.vy);
}

// The particle's direction relative to the fan's centre, in (-pi, pi].
double offsetOf(const Sparc& sparc, double startAngle)
{
    // Subtracting two angles can leave the range, and remainder brings the result back to the
    // nearest turn. A direction of -3.0 with a centre of 3.0 gives -6.0, which becomes about
    // 0.283, the short way round.
    return std::remainder(std::atan2(sparc.vy, sparc.vx) - startAngle, 2 * std::numbers::pi);
}

TEST_F(Bursts, AFullCircleGivesEveryParticleItsSpeedAsItsLife)
{
    // The arc is the exact constant for a full circle, so there are no edges to fade towards and
    // the life is the plain speed. The speeds are drawn strictly below the maximum, and a fresh
    // particle still sits at the burst's origin.
    Explosion burst(320, 240, 250, 5.0, 1.0, angles::TWO_PI);
    for (i32 i = 0; i < burst.numSparcs; ++i) {
        const Sparc& sparc = burst.sparcs[i];
        EXPECT_NEAR(sparc.life, speedOf(sparc), 1e-12) << i;
        EXPECT_LT(sparc.life, 5.0);
        EXPECT_EQ(sparc.x, 320);
        EXPECT_EQ(sparc.y, 240);
    }
}

TEST_F(Bursts, PartialFansFadeTowardsTheirEdges)
{
    // A double-precision 2 pi lies just below the single-precision one: a partial fan.
    const struct {
        double startAngle, arc;
    } fans[] = {{angles::HALF_PI, angles::PI}, {0.0, 2 * std::numbers::pi}, {-1.0, 0.5}};
    for (const auto& fan : fans) {
        Smoke burst(100, 100, 200, 3.0, fan.startAngle, fan.arc);
        // The fan reaches half its arc to either side of the start angle. With an arc of pi, a
        // particle of speed 2 that lies pi/4 off the centre has half its speed as life, 1, and one
        // right at the edge has 0.
        const double half = fan.arc / 2;
        for (i32 i = 0; i < burst.numSparcs; ++i) {
            const Sparc& sparc = burst.sparcs[i];
            const double offset = offsetOf(sparc, fan.startAngle);
            // Asserted first because the fade factor below would turn negative for a particle
            // outside the fan.
            ASSERT_LE(std::fabs(offset), half + 1e-9);
            EXPECT_NEAR(sparc.life, speedOf(sparc) * (1 - std::fabs(offset / half)), 1e-6)
                << "arc " << fan.arc << ", particle " << i;
        }
    }
}

// Which of the candidate pictures was drawn in a frame of the burst.
template <typename Burst>
int drawnPicture(Burst& burst, SurfaceChain* chain, const std::vector<i32>& candidates)
{
    // Marks left by an earlier frame would count as drawn, so they are cleared before the burst
    // runs. Only the candidates are looked at: a picture outside the list goes unnoticed, the last
    // match wins, and -1 means that none was drawn.
    for (i32 index : candidates) unmarkDrawn(*chain->getSurf(index));
    burst.frame();
    int drawn = -1;
    for (i32 index : candidates)
        if (wasDrawn(*chain->getSurf(index))) drawn = index;
    return drawn;
}

TEST_F(Bursts, ASparkOfSpeedFiveShowsFourStagesOfTenFramesAndTheBurstDiesAFrameLater)
{
    Explosion burst(320, 240, 1, 5.0, 0.0, angles::TWO_PI);
    // Replaces the randomly drawn particle with a known one: position, velocity, life 5 and
    // picture 4. The later stages of a spark lie 32 pictures apart, hence the candidates 4, 36, 68
    // and 100.
    burst.sparcs[0] = Sparc{320, 240, 1, 0, 5.0, 4};
    std::vector<int> stages;
    for (int frame = 0; frame < 40; ++frame)
        stages.push_back(drawnPicture(burst, game()->bmp_sparc, {4, 36, 68, 100}));
    // Frames 0 to 9 show picture 4, frames 10 to 19 picture 36, and so on up to picture 100 in
    // frames 30 to 39. The burst is still alive after those 40 frames. The 41st draws nothing and
    // marks it dead.
    for (int frame = 0; frame < 40; ++frame) EXPECT_EQ(stages[size_t(frame)], 4 + 32 * (frame / 10)) << frame;
    EXPECT_FALSE(burst.bDead);
    EXPECT_EQ(drawnPicture(burst, game()->bmp_sparc, {4, 36, 68, 100}), -1);
    EXPECT_TRUE(burst.bDead);
}

TEST_F(Bursts, APuffOfSpeedFiveRunsThroughItsTwentyPicturesTwoFramesEach)
{
    Smoke burst(320, 240, 1, 5.0, 0.0, angles::TWO_PI);
    burst.sparcs[0] = Sparc{320, 240, 0, 1, 5.0, 0};
    std::vector<i32> all;
    for (i32 i = 0; i < 20; ++i) all.push_back(i);
    // A life of 5 again lasts 40 frames, here spread over 20 pictures: frames 0 and 1 show picture
    // 0, frames 38 and 39 picture 19.
    for (int frame = 0; frame < 40; ++frame)
        EXPECT_EQ(drawnPicture(burst, game()->bmp_smoke, all), frame / 2) << frame;
    burst.frame();
    EXPECT_TRUE(burst.bDead);
}

TEST_F(Bursts, FollowNoCameraAndDieAtOnceWithoutLivingParticles)
{
    game()->cameraX = 50;
    game()->cameraY = 20;
    Explosion burst(100, 100, 1, 5.0, 0.0, angles::TWO_PI);
    burst.sparcs[0] = Sparc{100, 100, 2, 0, 5.0, 8};
    Surface* picture = game()->bmp_sparc->getSurf(8);
    burst.frame();
    // The particle moves before it is drawn, so x is 100 + 2. Subtracting 320 and taking y from
    // 240 turns screen coordinates into centred ones with y upwards. The camera's 50 and 20 must
    // not show up in either.
    EXPECT_FLOAT_EQ(picture->renderable.position.x, float(102 - picture->hotspotX - 320));
    EXPECT_FLOAT_EQ(picture->renderable.position.y, float(240 - (100 - picture->hotspotY)));

    ObjectGroup layer;
    layer.appendChild(new Explosion(10, 10, 0, 5.0, 0.0, angles::TWO_PI));
    layer.appendChild(new Smoke(10, 10, 30, 0.0, 0.0, angles::PI));  // all of speed 0: life 0
    // One frame is enough for both: each burst finds nothing alive and marks itself dead, and the
    // group deletes it in the same walk.
    layer.frame();
    EXPECT_EQ(layer.firstChild, nullptr);
}

TEST_F(Bursts, TheLargestBurstsAreAccepted)
{
    // Both limits are inclusive, so a burst exactly at the maximum count and speed has to
    // construct without a fatal error.
    Explosion sparks(0, 0, ParticleBurst::MAXSPARCS, ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI);
    Smoke puffs(0, 0, ParticleBurst::MAXSPARCS, ParticleBurst::MAXSPEED, 0.0, angles::TWO_PI);
    EXPECT_EQ(sparks.numSparcs, 250);
    EXPECT_EQ(puffs.numSparcs, 250);
}

TEST_F(Bursts, TooManyParticlesIsAFatalAssertion)
{
    // One particle over the limit of 250, with a speed well inside the range, so that the count
    // check is the one that fires.
    const std::string message = gameFatalMessage([] { Explosion(0, 0, 251, 1.0, 0.0, angles::TWO_PI); });
    EXPECT_NE(message.find("Error: Assertion failed.\n Statement: numSparcs<=MAXSPARCS\n"
                           " Function: Explosion::Explosion()"),
              std::string::npos)
        << message;
}

TEST_F(Bursts, ATooFastSmokeIsAFatalAssertion)
{
    // The count is small here so that only the speed can fail. The expected text contains the
    // checked expression and the constructor's name, so renaming the parameter or moving the check
    // changes the message.
    const std::string message = gameFatalMessage([] { Smoke(0, 0, 10, 5.01, 0.0, angles::TWO_PI); });
    EXPECT_NE(message.find("Statement: _maxSpeed<=MAXSPEED\n Function: Smoke::Smoke()"), std::string::npos)
        << message;
}

}  // namespace
