/*
 * Builds and combines 4 by 4 transforms for row vectors, so in a product the left matrix acts
 * first. The builders start from the identity, or from the zero matrix a default Matrix holds, and
 * fill in only the entries that differ. Transforms are chained with multiply, undone with inverse
 * and applied to points by transformCoord, which also performs the perspective divide. No state is
 * shared between calls.
 */
#include "platform/gfx/Matrix.h"

#include <cmath>

// Scales to length 1: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A zero vector comes back
// as zero instead of dividing by zero, and lookAtLH passes that zero on into its axes.
Vector3 Vector3::normalize(const Vector3& v)
{
    float len = std::sqrt(dot(v, v));
    if (len == 0.0f) return {};
    return v * (1.0f / len);
}

Matrix Matrix::identity()
{
    Matrix r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

Matrix Matrix::scaling(float sx, float sy, float sz)
{
    Matrix r = identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix Matrix::translation(float tx, float ty, float tz)
{
    Matrix r = identity();
    // The offsets go in the last row because a point is a row vector with w = 1, which picks this
    // row up exactly once.
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

Matrix Matrix::rotationYawPitchRoll(float yaw, float pitch, float roll)
{
    float cy = std::cos(yaw), sy = std::sin(yaw);
    float cp = std::cos(pitch), sp = std::sin(pitch);
    float cr = std::cos(roll), sr = std::sin(roll);
    Matrix z = identity(), x = identity(), y = identity();
    // Under row vectors, row i is where axis i ends up. A quarter turn of yaw therefore sends +z
    // to (1, 0, 0), positive pitch tips +z towards -y, and positive roll turns +x towards +y.
    z.m[0][0] = cr;  z.m[0][1] = sr;
    z.m[1][0] = -sr; z.m[1][1] = cr;
    x.m[1][1] = cp;  x.m[1][2] = sp;
    x.m[2][1] = -sp; x.m[2][2] = cp;
    y.m[0][0] = cy;  y.m[0][2] = -sy;
    y.m[2][0] = sy;  y.m[2][2] = cy;
    // Matrix products do not commute; reordering these factors changes the orientation as soon as
    // two angles are non-zero.
    return z * x * y;
}

Matrix Matrix::perspectiveLH(float viewWidth, float viewHeight, float zNear, float zFar)
{
    Matrix r;
    r.m[0][0] = 2.0f * zNear / viewWidth;
    r.m[1][1] = 2.0f * zNear / viewHeight;
    r.m[2][2] = zFar / (zFar - zNear);
    // Copies the view-space z into w, which is what makes the later divide shrink distant things.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    return r;
}

Matrix Matrix::lookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    // If eye equals at, or up is exactly parallel to the view direction, a zero axis results and
    // the matrix is singular, so inverse rejects it.
    Vector3 zAxis = Vector3::normalize(at - eye);
    Vector3 xAxis = Vector3::normalize(Vector3::cross(up, zAxis));
    // Needs no normalizing, being the cross product of two perpendicular unit vectors.
    Vector3 yAxis = Vector3::cross(zAxis, xAxis);
    Matrix r = identity();
    r.m[0][0] = xAxis.x; r.m[0][1] = yAxis.x; r.m[0][2] = zAxis.x;
    r.m[1][0] = xAxis.y; r.m[1][1] = yAxis.y; r.m[1][2] = zAxis.y;
    r.m[2][0] = xAxis.z; r.m[2][1] = yAxis.z; r.m[2][2] = zAxis.z;
    // The axes stand in the columns, so the rotation is already inverted; these dot products then
    // move the eye to the origin.
    r.m[3][0] = -Vector3::dot(xAxis, eye);
    r.m[3][1] = -Vector3::dot(yAxis, eye);
    r.m[3][2] = -Vector3::dot(zAxis, eye);
    return r;
}

Matrix Matrix::multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

bool Matrix::inverse(Matrix& out, const Matrix& in)
{
    // Cofactor expansion over the flattened matrix.
    const float* a = in.data();
    // Results are gathered here first, which lets out be the same matrix as in and leaves out
    // untouched on failure.
    float inv[16];
    // Each entry is the signed minor of the mirrored position, so the transposing is already done:
    // inv[4], row 1 column 0, leaves out row 0 and column 1 of the input.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row times its own cofactors. For scaling(2, 4, 5) inv[0] is 20 and the determinant
    // 40, so the first entry of the inverse becomes 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0.0f || !std::isfinite(det)) return false;
    // A determinant too small for its reciprocal leaves infinities or NaNs: no usable inverse.
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) {
        inv[i] *= invDet;
        if (!std::isfinite(inv[i])) return false;
    }
    for (int i = 0; i < 16; ++i) (&out.m[0][0])[i] = inv[i];
    return true;
}

Vector3 transformCoord(const Vector3& v, const Matrix& m)
{
    float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    // A w of 0 has no finite point, so the undivided coordinates are returned; a w of 1, as affine
    // matrices give, needs no division.
    if (w != 0.0f && w != 1.0f) {
        float invW = 1.0f / w;
        return {x * invW, y * invW, z * invW};
    }
    return {x, y, z};
}
