/*
 * A two-component float vector with its arithmetic, written as small inline functions that return
 * new values, while the compound assignments change the vector in place. The length functions
 * build on each other: Magnitude takes the root of SqrMagnitude, which is Dot of the vector with
 * itself, and NormalizeSafe divides by that length. Lerp and CompareApproximately apply the scalar
 * functions of the same name to each component.
 */
#pragma once

#include "Runtime/Math/MathUtility.h"

#include <cmath>

struct Vector2f
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2f() = default;
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    // Indexes from the address of x, so y must stay declared directly after it. The index must be
    // 0 or 1; it is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    constexpr Vector2f& operator+=(const Vector2f& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2f& operator-=(const Vector2f& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // s is taken by value, so v /= v.x works: (2, 6) becomes (1, 3), although x has already
    // changed when y is divided.
    constexpr Vector2f& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    constexpr Vector2f operator-() const { return Vector2f(-x, -y); }

    // Exact comparison: 0 equals -0, and a vector holding a NaN does not equal itself.
    // CompareApproximately allows a tolerance.
    friend constexpr bool operator==(const Vector2f&, const Vector2f&) = default;

    // Only declared here because the type is still incomplete; the constexpr definitions follow
    // the struct.
    static const Vector2f zero;
    static const Vector2f one;
    static const Vector2f xAxis;
    static const Vector2f yAxis;
};

inline constexpr Vector2f Vector2f::zero(0.0f, 0.0f);
inline constexpr Vector2f Vector2f::one(1.0f, 1.0f);
inline constexpr Vector2f Vector2f::xAxis(1.0f, 0.0f);
inline constexpr Vector2f Vector2f::yAxis(0.0f, 1.0f);

inline constexpr Vector2f operator+(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x + b.x, a.y + b.y);
}
inline constexpr Vector2f operator-(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}
inline constexpr Vector2f operator*(const Vector2f& v, float s)
{
    return Vector2f(v.x * s, v.y * s);
}
inline constexpr Vector2f operator*(float s, const Vector2f& v)
{
    return Vector2f(v.x * s, v.y * s);
}
inline constexpr Vector2f operator/(const Vector2f& v, float s)
{
    return Vector2f(v.x / s, v.y / s);
}

// Component-wise product: (2, 3) and (4, 5) give (8, 15), where Dot gives 23.
inline constexpr Vector2f Scale(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(a.x * b.x, a.y * b.y);
}
inline constexpr float Dot(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}
inline constexpr float SqrMagnitude(const Vector2f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector2f& v)
{
    return std::sqrt(SqrMagnitude(v));
}
inline constexpr Vector2f Lerp(const Vector2f& from, const Vector2f& to, float t)
{
    return Vector2f(Lerp(from.x, to.x, t), Lerp(from.y, to.y, t));
}
inline Vector2f Abs(const Vector2f& v)
{
    return Vector2f(std::fabs(v.x), std::fabs(v.y));
}
// Chosen per component, so the result may equal neither input: (1, 4) and (3, 2) give (1, 2). If
// one operand is NaN, fmin returns the other.
inline Vector2f Min(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(std::fmin(a.x, b.x), std::fmin(a.y, b.y));
}
inline Vector2f Max(const Vector2f& a, const Vector2f& b)
{
    return Vector2f(std::fmax(a.x, b.x), std::fmax(a.y, b.y));
}
// The zero vector stays zero instead of dividing by zero.
inline Vector2f NormalizeSafe(const Vector2f& v, const Vector2f& fallback = Vector2f::zero)
{
    const float length = Magnitude(v);
    // A length exactly at the epsilon takes the fallback, and so does a NaN length, since the
    // comparison is then false.
    return length > kVectorEpsilon ? v / length : fallback;
}
inline bool CompareApproximately(const Vector2f& a, const Vector2f& b, float epsilon = 0.000001f)
{
    return CompareApproximately(a.x, b.x, epsilon) && CompareApproximately(a.y, b.y, epsilon);
}
