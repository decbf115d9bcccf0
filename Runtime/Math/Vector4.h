/*
 * A four-component float vector with the same style of arithmetic as Vector3f, to and from which
 * it converts by adding or dropping w. The operators and functions treat w like the other
 * components, so it also counts in Dot and therefore in SqrMagnitude and Magnitude. Lerp and
 * CompareApproximately pass each component to the scalar functions of the same name.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

#include <cmath>

struct Vector4f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4f() = default;
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    /* In homogeneous coordinates, w = 1 makes a 4×4 matrix apply its translation to v, and w = 0
       leaves the translation out. */
    constexpr Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}
    /* Reads four consecutive floats, so a pointer to three is not enough. */
    explicit Vector4f(const float* xyzw) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

    /* Steps from x through memory, so the four members must keep their order. The index runs from
       0 to 3 and is not checked. */
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    /* Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). */
    constexpr Vector3f xyz() const { return Vector3f(x, y, z); }

    constexpr Vector4f& operator+=(const Vector4f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr Vector4f& operator-=(const Vector4f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    /* s is a copy, so scaling a vector by one of its own components uses the old value throughout. */
    constexpr Vector4f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }

    constexpr Vector4f operator-() const { return Vector4f(-x, -y, -z, -w); }

    /* Exact on all four components, so vectors with equal xyz but different w are unequal. */
    friend constexpr bool operator==(const Vector4f&, const Vector4f&) = default;

    static const Vector4f zero;
    static const Vector4f one;
};

inline constexpr Vector4f Vector4f::zero(0.0f, 0.0f, 0.0f, 0.0f);
inline constexpr Vector4f Vector4f::one(1.0f, 1.0f, 1.0f, 1.0f);

inline constexpr Vector4f operator+(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline constexpr Vector4f operator-(const Vector4f& a, const Vector4f& b)
{
    return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline constexpr Vector4f operator*(const Vector4f& v, float s)
{
    return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s);
}
inline constexpr Vector4f operator*(float s, const Vector4f& v)
{
    return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s);
}
inline constexpr Vector4f operator/(const Vector4f& v, float s)
{
    return Vector4f(v.x / s, v.y / s, v.z / s, v.w / s);
}

/* Includes w: (0, 3, 4, 1) with itself gives 26, not 25. For the length of the spatial part, take
   xyz() first. */
inline constexpr float Dot(const Vector4f& a, const Vector4f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline constexpr float SqrMagnitude(const Vector4f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector4f& v)
{
    return std::sqrt(SqrMagnitude(v));
}
/* w is interpolated too, so blending a vector with w = 0 and one with w = 1 gives a w in between. */
inline constexpr Vector4f Lerp(const Vector4f& from, const Vector4f& to, float t)
{
    return Vector4f(Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t),
                    Lerp(from.w, to.w, t));
}
/* Stops at the first component that differs too much; epsilon applies to each component, not to
   the distance. */
inline bool CompareApproximately(const Vector4f& a, const Vector4f& b, float epsilon = 0.000001f)
{
    return CompareApproximately(a.x, b.x, epsilon) && CompareApproximately(a.y, b.y, epsilon) &&
           CompareApproximately(a.z, b.z, epsilon) && CompareApproximately(a.w, b.w, epsilon);
}
