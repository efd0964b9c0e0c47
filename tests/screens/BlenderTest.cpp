// The blender camera: unsnapped base position, delayed and superseded blend steps, the decaying
// shake; and the blender screen that carries it.
#include "ScreenFixture.h"

#include <cmath>

#include "core/screens/BlendStep.h"
#include "core/screens/BlenderCamera.h"
#include "core/screens/ContextBlender.h"
#include "core/objects/ClassInfo.h"
#include "media/graphics/QelGraphics.h"

namespace {

class BlenderTest : public ScreenFixture {
protected:
    void SetUp() override { start(); }
};

}  // namespace

TEST_F(BlenderTest, WithoutStepsTheCameraStandsUnsnappedAtItsBase)
{
    BlenderCamera camera;
    EXPECT_EQ(camera.basePosition, (Vector3{0, 0, -float(qel->pQelGraphics->fovWidth) / 2}));
    camera.basePosition = {10.25f, 0, -320};
    camera.postTick(0.0, 0.04);
    const auto& align = qel->pQelGraphics->texelAlignment;
    EXPECT_EQ(camera.position, camera.basePosition);
    EXPECT_FLOAT_EQ(camera.eye.x, 10.25f + align.x);
    EXPECT_FLOAT_EQ(camera.at.x, 10.25f + align.x);
    EXPECT_FLOAT_EQ(camera.eye.z, -320.0f);
    EXPECT_EQ(camera.target.x, 10.25f);
    EXPECT_EQ(camera.roll, 0.0f);
}

TEST_F(BlenderTest, TheShakeDecaysToExactlyNothingAndStops)
{
    BlenderCamera camera;
    camera.shakeAmplitude = 0.1;
    camera.shakeDuration = 1.0;
    camera.postTick(0.0, 0.25);
    EXPECT_FLOAT_EQ(camera.roll, float(0.1 * std::cos(32 * 0.25) * 0.75));
    camera.postTick(0.0, 0.25);
    camera.postTick(0.0, 0.25);
    camera.postTick(0.0, 0.5);  // past the end: clamped to the duration
    EXPECT_EQ(camera.shakeTime, 1.0);
    EXPECT_EQ(camera.roll, 0.0f);
    camera.roll = 0.5f;  // outside a shake the roll is left alone
    camera.postTick(0.0, 0.25);
    EXPECT_EQ(camera.roll, 0.5f);
}

TEST_F(BlenderTest, ADelayedStepWaitsAndACompletedStepReplacesTheOneBefore)
{
    BlenderCamera camera;
    camera.basePosition = {0, 0, -320};
    auto* first = new BlendStep({100, 0, -320}, 0, 1.0, 0.0);
    auto* second = new BlendStep({0, 40, -320}, 0, 0.5, 0.5);
    camera.appendChild(first);
    camera.appendChild(second);

    camera.postTick(0.0, 0.25);
    EXPECT_EQ(camera.position, (Vector3{25, 0, -320}));  // the second still waits
    camera.postTick(0.0, 0.25);
    EXPECT_EQ(camera.position, (Vector3{50, 0, -320}));
    EXPECT_EQ(second->delay, 0.0);
    camera.postTick(0.0, 0.25);  // the second starts from where the first has brought the camera
    EXPECT_EQ(camera.position, (Vector3{37.5f, 20, -320}));
    camera.postTick(0.0, 0.25);
    EXPECT_EQ(camera.firstChild, second);  // the first was deleted as the second completed
    EXPECT_EQ(camera.lastChild, second);
    EXPECT_EQ(camera.position, (Vector3{0, 40, -320}));
    EXPECT_FLOAT_EQ(camera.at.y, 40 + qel->pQelGraphics->texelAlignment.y);
}

TEST_F(BlenderTest, TheBlenderScreenTicksItsCameraSmoothly)
{
    ContextBlender blender;
    EXPECT_EQ(blender.getClassInfo()->name, "ContextBlender");
    EXPECT_EQ(blender.getClassInfo()->parent, &Context::classInfo);
    ASSERT_NE(dynamic_cast<BlenderCamera*>(blender.pCamera), nullptr);
    blender.blenderCamera()->basePosition = {0.5f, -0.25f, -320};
    manager->push(&blender);
    frame(2);
    EXPECT_FLOAT_EQ(blender.pCamera->eye.x, 0.5f + qel->pQelGraphics->texelAlignment.x);
    EXPECT_FLOAT_EQ(blender.pCamera->eye.y, -0.25f + qel->pQelGraphics->texelAlignment.y);
    blender.bFinished = 1;
    frame();
}
