/*
 * Supplies the small vector arithmetic the matrix code builds on, all of it usable in constant
 * expressions except normalize, which needs a square root.
 */
#pragma once
// Three single-precision floats: points and directions of the engine's world.

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Exact comparison, without tolerance: a vector holding a NaN is unequal even to itself.
    constexpr bool operator==(const Vector3& o) const = default;

    static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: x cross y gives +z, y cross x gives -z.
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 normalize(const Vector3& v);
};
