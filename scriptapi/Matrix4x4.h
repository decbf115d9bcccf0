#pragma once

#include "scriptapi/Vector4.h"

namespace OrvexEngine
{

// OrvexEngine.Matrix4x4: sixteen floats stored column by column; mRC is the
// element in row R and column C, element number R + 4C. Native code receives
// exactly these 64 bytes.
struct Matrix4x4
{
    BRISOL_CLASS(Matrix4x4, void)

public:
    float m00, m10, m20, m30;
    float m01, m11, m21, m31;
    float m02, m12, m22, m32;
    float m03, m13, m23, m33;

    static const Matrix4x4 identity;

    // IndexOutOfRangeException outside 0 to 15.
    float get_Item(int32_t index) const;
    // row + column * 4, with no range check of its own.
    float get_Item(int32_t row, int32_t column) const { return get_Item(WrappingIndex(row, column)); }
    Vector4 GetColumn(int32_t i) const
    {
        return Vector4(get_Item(WrappingIndex(0, i)), get_Item(WrappingIndex(1, i)),
                       get_Item(WrappingIndex(2, i)), get_Item(WrappingIndex(3, i)));
    }

    // The fourth row is ignored.
    Vector3 MultiplyPoint3x4(Vector3 point) const
    {
        return Vector3(((m00 * point.x + m01 * point.y) + m02 * point.z) + m03,
                       ((m10 * point.x + m11 * point.y) + m12 * point.z) + m13,
                       ((m20 * point.x + m21 * point.y) + m22 * point.z) + m23);
    }
    // No translation.
    Vector3 MultiplyVector(Vector3 vector) const
    {
        return Vector3((m00 * vector.x + m01 * vector.y) + m02 * vector.z,
                       (m10 * vector.x + m11 * vector.y) + m12 * vector.z,
                       (m20 * vector.x + m21 * vector.y) + m22 * vector.z);
    }

    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);

    // Column by column, each by exact Vector4 equality.
    bool Equals(brisol::Object* other) const;
    int32_t GetHashCode() const;
    brisol::Ref<brisol::String> ToString() const;

private:
    const float* Elements() const { return &m00; }
    // Script integers wrap instead of overflowing, so a huge row or column
    // lands where the wrapped sum does (usually out of range).
    static int32_t WrappingIndex(int32_t row, int32_t column)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(row) + static_cast<uint32_t>(column) * 4u);
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

static_assert(sizeof(Matrix4x4) == 64);

} // namespace OrvexEngine
