/*
 * Checks vector lengths, interpolation curves and matrix operations against values that can be
 * worked out by hand. The tests share no state; floating-point results are compared with
 * tolerances, while outputs that must stay untouched are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "media/graphics/VectorMath.h"
#include "platform/gfx/Matrix.h"

TEST(VectorMath, lengthDistanceAndStrictRadius)
{
    EXPECT_FLOAT_EQ(vectorLength({3, 4, 12}), 13.0f);
    EXPECT_FLOAT_EQ(distanceSquared({1, 2, 3}, {4, 6, 3}), 25.0f);
    // The distance is exactly 5, so a radius of 5 must not count as within.
    EXPECT_FALSE(isWithinRadius({0, 0, 0}, {3, 4, 0}, 5.0f));
    EXPECT_TRUE(isWithinRadius({0, 0, 0}, {3, 4, 0}, 5.01f));
}

TEST(VectorMath, interpolateAlongEachCurve)
{
    const Vector3 from{0, 0, 0}, to{100, -100, 10};
    struct Case {
        int type;
        float t, expected;
    };
    // Each row holds a curve type, t and the expected fraction of the way. Type 1 at 0.5 expects
    // 0.25, so x is 25 and y is -25. Type 0 at -0.5 and 2.0 expects 0 and 1: t is held to the
    // ends. Type 7 goes out and comes back, with 0.5 at both 0.25 and 0.75.
    const Case cases[] = {{0, -0.5f, 0},    {0, 2.0f, 1},       {1, 0.5f, 0.25f}, {2, 0.5f, 0.75f}, {3, 1.0f, 1},
                          {4, 1.0f, 1},     {5, 0.5f, 0.5f},    {6, 0.5f, 1},     {7, 0.5f, 1},     {7, 0.25f, 0.5f},
                          {7, 0.75f, 0.5f}, {8, 0.25f, 0.75f}, {8, 1.0f, 0},     {5, 2.0f, 1}};
    for (const Case& c : cases) {
        Vector3 out;
        interpolate(out, from, to, c.type, c.t);
        EXPECT_NEAR(out.x, 100 * c.expected, 1e-3) << c.type << " " << c.t;
        EXPECT_NEAR(out.y, -100 * c.expected, 1e-3) << c.type << " " << c.t;
    }
    Vector3 untouched{7, 8, 9};
    // Type 9 has no curve here, and the output must keep its old value.
    interpolate(untouched, from, to, 9, 0.5f);
    EXPECT_EQ(untouched, (Vector3{7, 8, 9}));
}

TEST(MatrixMath, rotationInverseAndLookAt)
{
    Vector3 p = transformCoord({1, 0, 0}, Matrix::rotationYawPitchRoll(0, 0, 1.5707964f));
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    Matrix m = Matrix::scaling(2, 3, 4) * Matrix::rotationYawPitchRoll(0.3f, 0.2f, 0.1f) * Matrix::translation(5, 6, 7);
    Matrix inv;
    ASSERT_TRUE(Matrix::inverse(inv, m));
    Vector3 back = transformCoord(transformCoord({1, 2, 3}, m), inv);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    EXPECT_NEAR(back.z, 3, 1e-4);
    // A zero scale flattens one axis, so no inverse exists.
    EXPECT_FALSE(Matrix::inverse(inv, Matrix::scaling(1, 0, 1)));
    // A determinant too small for its reciprocal: the inverse would hold infinities.
    const Matrix kept = inv;
    EXPECT_FALSE(Matrix::inverse(inv, Matrix::scaling(1e-15f, 1e-15f, 1e-15f)));
    EXPECT_EQ(inv, kept);
    // A camera at z = -320 looking at the origin leaves x and y alone and puts z = 0 at 320.
    Vector3 v = transformCoord({10, 20, 0}, Matrix::lookAtLH({0, 0, -320}, {0, 0, 0}, {0, 1, 0}));
    EXPECT_NEAR(v.x, 10, 1e-4);
    EXPECT_NEAR(v.y, 20, 1e-4);
    EXPECT_NEAR(v.z, 320, 1e-4);
}
