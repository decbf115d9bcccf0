#pragma once

#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// OrvexEngine.Quaternion: crosses to internal calls by address, x y z w in
// order. Products, comparisons and the degree conversions are computed here;
// axis-angle, look rotation, interpolation, inversion and the Euler
// conversions are the engine's. Euler angles turn about z first, then x,
// then y.
struct Quaternion
{
    BRISOL_CLASS(Quaternion, void)

public:
    float x;
    float y;
    float z;
    float w;

    Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static const Quaternion identity;

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Angle in degrees; an axis of length 1e-6 or less gives the identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3::up); }
    // t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The conjugate, even for a quaternion that is not of unit length.
    static Quaternion Inverse(Quaternion rotation);
    // Degrees.
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
    static Quaternion Euler(Vector3 euler) { return Internal_FromEulerRad(euler * kDegreesToRadians); }
    // Degrees, each in about [0, 360).
    Vector3 get_eulerAngles() const { return Internal_ToEulerRad(*this) * kRadiansToDegrees; }

    static Vector3 Internal_ToEulerRad(Quaternion rotation);
    static Quaternion Internal_FromEulerRad(Vector3 euler);

    // lhs * rhs turns by rhs first, then by lhs.
    friend Quaternion operator*(Quaternion a, Quaternion b)
    {
        return Quaternion(
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    }
    // Turns the point; the quaternion is not normalised first.
    friend Vector3 operator*(Quaternion q, Vector3 p)
    {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return Vector3((1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                       (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                       (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z);
    }
    // The same rotation with opposite signs compares unequal (its dot is -1).
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > kEqualityDot; }
    // Also true when the dot is not a number.
    friend bool operator!=(Quaternion a, Quaternion b) { return !(Dot(a, b) > kEqualityDot); }

    bool Equals(brisol::Object* other) const;
    int32_t GetHashCode() const
    {
        return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2) ^ (FloatHash(w) >> 1);
    }
    brisol::Ref<brisol::String> ToString() const;

private:
    // 0.999999 as its float, 0.999998987.
    static constexpr float kEqualityDot = std::bit_cast<float>(uint32_t{0x3F7FFFEF});
};

inline constexpr Quaternion Quaternion::identity(0.0f, 0.0f, 0.0f, 1.0f);

static_assert(sizeof(Quaternion) == 16);

} // namespace OrvexEngine
