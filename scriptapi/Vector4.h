/*
 * Holds four floats with inline arithmetic and two notions of equality: a tolerant one in the
 * operators and an exact one in EqualsValue, which Equals and GetHashCode go with.
 */
#pragma once

#include "scriptapi/Vector2.h"

namespace OrvexEngine
{

// OrvexEngine.Vector4: x y z w in order.
struct Vector4
{
    BRISOL_CLASS(Vector4, void)

public:
    float x;
    float y;
    float z;
    float w;

    Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}

    // Declared here and defined below the struct, because the type is still incomplete at this
    // point and cannot yet be a constexpr member of itself.
    static const Vector4 zero;

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float SqrMagnitude(Vector4 v) { return Dot(v, v); }

    friend Vector4 operator-(Vector4 a, Vector4 b)
    {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    }
    friend Vector4 operator*(Vector4 a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
    // A NaN component makes the squared distance NaN, so the comparison is false and != is true,
    // even for a vector against itself.
    friend bool operator==(Vector4 a, Vector4 b) { return SqrMagnitude(a - b) < kVectorEqualitySqrThreshold; }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    bool Equals(brisol::Object* other) const;
    // Exact, component by component (NaN equals NaN).
    bool EqualsValue(const Vector4& other) const
    {
        return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z) &&
               FloatEquals(w, other.w);
    }
    int32_t GetHashCode() const
    {
        return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2) ^ (FloatHash(w) >> 1);
    }
    brisol::Ref<brisol::String> ToString() const;
};

inline constexpr Vector4 Vector4::zero(0.0f, 0.0f, 0.0f, 0.0f);

// Four 4-byte floats without padding; an added field or virtual function breaks the build here.
static_assert(sizeof(Vector4) == 16);

} // namespace OrvexEngine
