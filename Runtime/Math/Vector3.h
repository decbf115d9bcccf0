/*
 * A three-component float vector and the operations that geometry code builds on. Free functions
 * return new vectors and the compound assignments modify in place. Lengths derive from Dot through
 * SqrMagnitude and Magnitude, and both normalising functions here divide by that length, differing
 * in how they treat vectors near zero. Interpolation, minimum, maximum and approximate comparison
 * work on each component separately.
 */
#pragma once

#include "Runtime/Math/MathUtility.h"

#include <cmath>

struct Vector3f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    // Reads three consecutive floats, so xyz must point to at least that many. Being explicit, it
    // keeps a bare pointer from turning into a vector unnoticed.
    explicit Vector3f(const float* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

    // Relies on x, y and z being declared in this order with nothing between them. Valid indices
    // are 0 to 2, without a check.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    // The arguments are copies, so v.Set(v.y, v.x, v.z) swaps x and y correctly.
    constexpr void Set(float inX, float inY, float inZ)
    {
        x = inX;
        y = inY;
        z = inZ;
    }

    constexpr Vector3f& operator+=(const Vector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr Vector3f& operator-=(const Vector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr Vector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Division by zero is not caught; it yields infinities or NaNs by the IEEE rules.
    constexpr Vector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    constexpr Vector3f operator-() const { return Vector3f(-x, -y, -z); }

    // Compares exactly, without a tolerance; a NaN component makes the vectors unequal.
    friend constexpr bool operator==(const Vector3f&, const Vector3f&) = default;

    // These can be defined only once the struct is complete, hence the inline constexpr
    // definitions below it.
    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

inline constexpr Vector3f Vector3f::zero(0.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::one(1.0f, 1.0f, 1.0f);
inline constexpr Vector3f Vector3f::xAxis(1.0f, 0.0f, 0.0f);
inline constexpr Vector3f Vector3f::yAxis(0.0f, 1.0f, 0.0f);
inline constexpr Vector3f Vector3f::zAxis(0.0f, 0.0f, 1.0f);

inline constexpr Vector3f operator+(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline constexpr Vector3f operator-(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline constexpr Vector3f operator*(const Vector3f& v, float s)
{
    return Vector3f(v.x * s, v.y * s, v.z * s);
}
inline constexpr Vector3f operator*(float s, const Vector3f& v)
{
    return Vector3f(v.x * s, v.y * s, v.z * s);
}
inline constexpr Vector3f operator/(const Vector3f& v, float s)
{
    return Vector3f(v.x / s, v.y / s, v.z / s);
}

// Component-wise product.
inline constexpr Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}
inline constexpr float Dot(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Perpendicular to both inputs, with xAxis and yAxis giving zAxis. Swapping the arguments flips
// the sign. Parallel or opposite inputs give zero, which must not go to Normalize; SlerpVector
// handles nearly opposite directions separately for this reason.
inline constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Avoids the square root, which is enough for comparing lengths: (0, 3, 4) gives 25, while
// Magnitude gives 5.
inline constexpr float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(SqrMagnitude(v));
}
// The caller guarantees a non-zero vector; see NormalizeSafe and NormalizeRobust otherwise.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}
// Vectors shorter than kVectorEpsilon give the fallback instead of dividing by (almost) zero.
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& fallback = Vector3f::zero)
{
    const float length = Magnitude(v);
    // The test is strict, so a length equal to the epsilon also gives the fallback, as does a NaN
    // length. The fallback is returned as passed, without being normalised.
    return length > kVectorEpsilon ? v / length : fallback;
}
inline constexpr Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t)
{
    return Vector3f(Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t));
}
// NormalizeRobust uses this to find the component of largest size regardless of sign.
inline Vector3f Abs(const Vector3f& v)
{
    return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z));
}
// Works per component, so two corners give the upper corner of their common box: (1, 5, 2) and (3,
// 4, 0) give (3, 5, 2). A NaN operand yields the other one.
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z));
}
// Components are tested one by one, so the distance between two accepted vectors can exceed
// epsilon.
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float epsilon = 0.000001f)
{
    return CompareApproximately(a.x, b.x, epsilon) && CompareApproximately(a.y, b.y, epsilon) &&
           CompareApproximately(a.z, b.z, epsilon);
}
