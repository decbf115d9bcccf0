#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Matrix4x4f;

// Column-major: the element in row r and column c is stored at index r + 3·c.
class Matrix3x3f
{
public:
    float m_Data[9];

    // Identity.
    Matrix3x3f() { SetIdentity(); }
    // The upper-left 3×3 part.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int column) const { return Vector3f(m_Data + column * 3); }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // Columns x, y, z.
    Matrix3x3f& SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rotation by angle (radians) about a unit axis.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    // The rotation that turns the unit vector from into the unit vector to.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // False for a singular matrix, which then holds all zeros.
    bool Invert();
    // The normal matrix; a singular matrix becomes all zeros.
    Matrix3x3f& InvertTranspose();
    Matrix3x3f& Transpose();
    float GetDeterminant() const;

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }

    Matrix3x3f& operator*=(const Matrix3x3f& rhs);
};

// a·b: b applies first.
Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);

// The rotation of order kOrderZXY (Ry·Rx·Rz) for angles in radians.
void EulerToMatrix(const Vector3f& euler, Matrix3x3f& out);

// A rotation whose Z axis points along view and whose Y axis leans towards up.
// False when view, or the cross product of up and view, is shorter than 1e-5
// (out becomes the identity), or when the basis is not orthonormal (out untouched).
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out);

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);

// The unit quaternion of a pure rotation matrix.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);

// False, with out untouched, where LookRotationToMatrix fails.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& out);
