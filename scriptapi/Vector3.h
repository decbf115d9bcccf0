/*
 * A three-component float vector with its arithmetic inline. Magnitude, SqrMagnitude and Normalize
 * are the static cores: the get_ members forward to them, Angle normalises through them, and the
 * == operator measures a difference with SqrMagnitude. Equality comes in a tolerant form, the
 * operators, and an exact one, EqualsValue, which the boxed Equals also uses.
 */
#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/FloatCompare.h"
#include "scriptapi/Mathf.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.Vector3: crosses to internal calls by address, x y z in order.
// Everything but Slerp is computed here, in single precision, in the order
// the formulas are written.
struct Vector3
{
    BRISOL_CLASS(Vector3, void)

public:
    float x;
    float y;
    float z;

    // Leaves the components uninitialised unless the object is value-initialised, as in "Vector3
    // v{};".
    Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0.0f) {}

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 right;

    // t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        // Clamping prevents extrapolation, but t = 1 need not return b exactly: with a.x = 1e8 and
        // b.x = 1 the difference rounds to -1e8, and the sum is 0.
        t = Mathf::Clamp01(t);
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    // t clamped to [0, 1]; the direction turns, the length blends linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
    {
        const Vector3 difference = target - current;
        const float distance = difference.get_magnitude();
        // Returning the target itself avoids overshooting and rounding at the end of a move. The
        // zero test keeps a negative step, which moves away from the target, from dividing by zero
        // once both points coincide.
        if (distance <= maxDistanceDelta || distance == 0.0f)
            return target;
        return current + difference / distance * maxDistanceDelta;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    void Scale(Vector3 scale)
    {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // The order of arguments sets the sign: Cross(right, up) is (0, 0, 1), which is forward,
        // and Cross(up, right) is its negative.
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Degrees; a zero vector makes a right angle with every vector.
    static float Angle(Vector3 from, Vector3 to)
    {
        // Rounding can push the dot product of two unit vectors slightly past 1, where the arc
        // cosine is NaN; the clamp prevents that. Vectors too short to normalise count as zero and
        // give 90. For (1, 0, 0) and (1, 1, 0) the dot product is about 0.7071, so the angle is
        // 45.
        return Mathf::Acos(Mathf::Clamp(Dot(from.get_normalized(), to.get_normalized()), -1.0f, 1.0f)) *
               kRadiansToDegrees;
    }
    static float Distance(Vector3 a, Vector3 b)
    {
        const Vector3 d(a.x - b.x, a.y - b.y, a.z - b.z);
        return Mathf::Sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    static float Magnitude(Vector3 v) { return Mathf::Sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
    static float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    // Zero for lengths up to 1e-5.
    static Vector3 Normalize(Vector3 v)
    {
        // The squares can overflow: a component of 1e20 squares to infinity, and dividing by that
        // infinite length gives zero instead of a unit vector.
        const float length = Magnitude(v);
        // The strict comparison keeps the division away from zero, and a NaN length also ends up
        // as zero.
        return length > kNormalizeThreshold ? v / length : zero;
    }
    void Normalize() { *this = Normalize(*this); }
    static Vector3 Min(Vector3 a, Vector3 b)
    {
        // Chosen per component, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give
        // (1, 3, 0).
        return Vector3(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z));
    }
    static Vector3 Max(Vector3 a, Vector3 b)
    {
        return Vector3(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z));
    }

    float get_magnitude() const { return Magnitude(*this); }
    float get_sqrMagnitude() const { return SqrMagnitude(*this); }
    Vector3 get_normalized() const { return Normalize(*this); }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
    friend Vector3 operator-(Vector3 a) { return Vector3(-a.x, -a.y, -a.z); }
    friend Vector3 operator*(Vector3 a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend Vector3 operator*(float d, Vector3 a) { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend Vector3 operator/(Vector3 a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
    // Within a squared distance of about 1e-10; Equals is exact.
    friend bool operator==(Vector3 a, Vector3 b) { return SqrMagnitude(a - b) < kVectorEqualitySqrThreshold; }
    // Being the negation of ==, this is true when a component is NaN. It is also true for two
    // vectors with the same infinite component, since infinity minus infinity is NaN.
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    // True only for a boxed Vector3 with each component equal (NaN equals NaN).
    bool Equals(brisol::Object* other) const;
    // Exact, component by component (NaN equals NaN).
    bool EqualsValue(Vector3 other) const
    {
        return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z);
    }
    // Built from single components like EqualsValue, not from the tolerant ==: two vectors that ==
    // accepts can hash differently. The differing shifts make the order of components count.
    int32_t GetHashCode() const { return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2); }
    brisol::Ref<brisol::String> ToString() const;
};

// Inline gives these constants one definition across all the sources that include the header.
inline constexpr Vector3 Vector3::zero(0.0f, 0.0f, 0.0f);
inline constexpr Vector3 Vector3::one(1.0f, 1.0f, 1.0f);
inline constexpr Vector3 Vector3::forward(0.0f, 0.0f, 1.0f);
inline constexpr Vector3 Vector3::back(0.0f, 0.0f, -1.0f);
inline constexpr Vector3 Vector3::up(0.0f, 1.0f, 0.0f);
inline constexpr Vector3 Vector3::down(0.0f, -1.0f, 0.0f);
inline constexpr Vector3 Vector3::right(1.0f, 0.0f, 0.0f);

// Internal calls such as Slerp receive a bare address, so an added member or padding would break
// the layout of three consecutive floats.
static_assert(sizeof(Vector3) == 12);

} // namespace OrvexEngine
