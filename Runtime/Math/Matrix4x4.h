#pragma once

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

// Column-major, for column vectors: the element in row r and column c is stored
// at index r + 4·c, points transform as M·(x, y, z, 1), columns 0 to 2 are the
// images of the X, Y and Z axes and column 3 is the translation. A·B applies B
// first. Projections are right-handed, look along -Z and map depth to -1..1.
class Matrix4x4f
{
public:
    float m_Data[16];

    // Identity.
    Matrix4x4f() { SetIdentity(); }
    explicit Matrix4x4f(const float data[16]);
    // The 3×3 in the upper-left, no translation, bottom row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m);
    Matrix4x4f& operator=(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    void SetPosition(const Vector3f& position)
    {
        m_Data[12] = position.x;
        m_Data[13] = position.y;
        m_Data[14] = position.z;
    }
    Vector4f GetRow(int row) const { return Vector4f(Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)); }
    Vector4f GetColumn(int column) const { return Vector4f(m_Data + column * 4); }

    // M·(v, 1) through the upper 3×4, without a perspective divide.
    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    // The upper 3×3 times v: directions ignore the translation.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    Vector4f MultiplyVector4(const Vector4f& v) const
    {
        return Vector4f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12] * v.w,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13] * v.w,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14] * v.w,
                        m_Data[3] * v.x + m_Data[7] * v.y + m_Data[11] * v.z + m_Data[15] * v.w);
    }
    // M·(v, 1) divided by its w. False, with out untouched, when w is zero.
    bool PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const;

    // Computed in double precision (full expansion) and narrowed to float.
    float GetDeterminant() const;

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    // Columns 0 to 2 = x, y, z; no translation.
    Matrix4x4f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // Rows 0 to 2 of the upper 3×3 = x, y, z; no translation.
    Matrix4x4f& SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndAxes(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                   const Vector3f& z);
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    // this = this · scale(s)
    Matrix4x4f& Scale(const Vector3f& scale);
    // this = this · translate(t)
    Matrix4x4f& Translate(const Vector3f& translation);
    Matrix4x4f& Transpose();

    // Perspective frustum; note the vertical bounds come top first.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane);
    // Vertical field of view in degrees.
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Aspect 1; cotangent is cot(fovY / 2).
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // translate(position) · rotate(rotation)
    Matrix4x4f& SetQV(const Vector3f& position, const Quaternionf& rotation);
    // The inverse of SetQV: rotate(conjugate) · translate(-position).
    Matrix4x4f& SetQVInverse(const Vector3f& position, const Quaternionf& rotation);
    // translate · rotate · scale
    Matrix4x4f& SetQVS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);

    Matrix4x4f& operator*=(const Matrix4x4f& rhs);
};

// out = lhs · rhs. Every input is read before out is written, so out may be lhs or rhs.
void MultiplyMatrices4x4(const Matrix4x4f& lhs, const Matrix4x4f& rhs, Matrix4x4f& out);

inline Matrix4x4f operator*(const Matrix4x4f& lhs, const Matrix4x4f& rhs)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(lhs, rhs, product);
    return product;
}

// The affine product: both bottom rows are taken as (0, 0, 0, 1), and so is out's.
// out must not be a nor b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// Gauss-Jordan with partial pivoting. False for a singular matrix (an exactly
// zero pivot), with out all zeros. out may be in.
bool InvertMatrix4x4General(const Matrix4x4f& in, Matrix4x4f& out);

// For a matrix whose bottom row is (0, 0, 0, 1). False when the square of the
// determinant is below 1e-25, with out all zeros. out may be in.
bool InvertMatrix4x4Affine(const Matrix4x4f& in, Matrix4x4f& out);

// Bit values that callers test: bit 0 uniform scale, bit 1 non-uniform scale.
enum TransformType
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2
};

// Classifies the scale of the upper 3×3 by the lengths of its columns.
TransformType ComputeTransformType(const Matrix4x4f& m, float epsilon);

// Rotation with no translation and bottom row (0, 0, 0, 1).
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);
Quaternionf Matrix4x4ToQuaternion(const Matrix4x4f& m);

void CopyMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst);
// dst may be src.
void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst);
