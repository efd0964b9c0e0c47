#pragma once
// 4 by 4 float matrix used with row vectors (p' = p x M), translation in the last row.
// The operations are the ones the renderer needs: scaling, yaw-pitch-roll rotation,
// products, inversion, left-handed perspective and look-at.
#include "platform/gfx/Vector3.h"

struct Matrix {
    float m[4][4] = {};

    static Matrix identity();
    static Matrix scaling(float sx, float sy, float sz);
    static Matrix translation(float tx, float ty, float tz);
    // Roll about z first, then pitch about x, then yaw about y.
    static Matrix rotationYawPitchRoll(float yaw, float pitch, float roll);
    static Matrix perspectiveLH(float viewWidth, float viewHeight, float zNear, float zFar);
    static Matrix lookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
    static Matrix multiply(const Matrix& a, const Matrix& b);
    // False (and out untouched) when the matrix is singular or its inverse is not finite in every
    // entry.
    static bool inverse(Matrix& out, const Matrix& in);

    Matrix operator*(const Matrix& o) const { return multiply(*this, o); }
    bool operator==(const Matrix& o) const = default;

    const float* data() const { return &m[0][0]; }
};

// The point (x, y, z, 1) through m, divided by the resulting w.
Vector3 transformCoord(const Vector3& v, const Matrix& m);
