/*
 * A two-component float vector whose arithmetic is inline. Lengths come from get_magnitude, on
 * which MoveTowards, Normalize and Distance build. Two notions of equality live side by side: the
 * operators compare the squared distance with a threshold, while Equals goes component by
 * component.
 */
#pragma once

#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// OrvexEngine.Vector2: x y in order; converts to and from Vector3 (z dropped,
// or 0).
struct Vector2
{
    BRISOL_CLASS(Vector2, void)

public:
    float x;
    float y;

    // Leaves x and y uninitialised in a plain "Vector2 v;", while "Vector2 v{};" zeroes them.
    Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}
    // Not explicit, so a Vector3 can be passed where a Vector2 is expected; the operator below
    // does the reverse.
    constexpr Vector2(Vector3 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return Vector3(x, y, 0.0f); }

    static const Vector2 zero;
    static const Vector2 one;

    // t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        t = Mathf::Clamp01(t);
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
    {
        const Vector2 difference = target - current;
        const float distance = difference.get_magnitude();
        // The second test matters for a negative step: at distance 0 the first one fails, and the
        // division below would give NaN. From (0, 0) to (3, 4) with step 2 the distance is 5 and
        // the result (1.2, 1.6).
        if (distance <= maxDistanceDelta || distance == 0.0f)
            return target;
        return current + difference / distance * maxDistanceDelta;
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }
    // In place; zero for lengths up to 1e-5.
    void Normalize()
    {
        // A NaN length fails the comparison below, so it gives zero as well.
        const float length = get_magnitude();
        *this = length > kNormalizeThreshold ? *this / length : zero;
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).get_magnitude(); }
    static float SqrMagnitude(Vector2 v) { return v.x * v.x + v.y * v.y; }

    float get_magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    float get_sqrMagnitude() const { return x * x + y * y; }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y); }
    friend Vector2 operator-(Vector2 a) { return Vector2(-a.x, -a.y); }
    friend Vector2 operator*(Vector2 a, float d) { return Vector2(a.x * d, a.y * d); }
    friend Vector2 operator*(float d, Vector2 a) { return Vector2(a.x * d, a.y * d); }
    friend Vector2 operator/(Vector2 a, float d) { return Vector2(a.x / d, a.y / d); }
    friend bool operator==(Vector2 a, Vector2 b) { return SqrMagnitude(a - b) < kVectorEqualitySqrThreshold; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    bool Equals(brisol::Object* other) const;
    // Without the shift, (1, 2) and (2, 1) would share a hash, and x equal to y would give 0.
    int32_t GetHashCode() const { return FloatHash(x) ^ (FloatHash(y) << 2); }
    brisol::Ref<brisol::String> ToString() const;
};

inline constexpr Vector2 Vector2::zero(0.0f, 0.0f);
inline constexpr Vector2 Vector2::one(1.0f, 1.0f);

static_assert(sizeof(Vector2) == 8);

} // namespace OrvexEngine
