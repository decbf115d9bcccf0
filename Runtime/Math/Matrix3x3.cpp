/*
 * Builds, combines and inverts 3×3 matrices and converts between them, quaternions and view
 * directions. Vectors are columns, so in a product the right-hand matrix acts first. The rotation
 * builders expect unit input and do not normalize it, whereas the look rotation normalizes its own
 * axes and reports directions that define no frame. Its quaternion form builds the matrix first
 * and then extracts the quaternion from it.
 */
#include "Runtime/Math/Matrix3x3.h"

#include "Runtime/Math/Matrix4x4.h"

#include <cmath>
#include <utility>

// Keeps the upper-left 3×3 block and drops the fourth row and column, where a transform has its
// translation.
Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) = x[row];
        Get(row, 1) = y[row];
        Get(row, 2) = z[row];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

// The axis must have unit length and the angle is in radians. A quarter turn about z has c = 0 and
// s = 1, so element (1, 0) is 1 and (0, 1) is -1, which takes x to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float g = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;

    Get(0, 0) = c + g * x * x;
    Get(1, 1) = c + g * y * y;
    Get(2, 2) = c + g * z * z;
    Get(1, 0) = g * x * y + s * z;
    Get(2, 0) = g * x * z - s * y;
    Get(0, 1) = g * x * y - s * z;
    Get(2, 1) = g * y * z + s * x;
    Get(0, 2) = g * x * z + s * y;
    Get(1, 2) = g * y * z - s * x;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    // For unit vectors, which this method expects, the dot product is the cosine of the angle
    // between them.
    const float e = Dot(from, to);

    // Nearly equal vectors have a cross product close to zero, and the division by its squared
    // length below would break down.
    if (e > 0.999999)
        return SetIdentity();

    float rows[3][3];
    if (e < -0.999999)
    {
        // Opposite vectors: turn 180° about any axis perpendicular to from. The
        // auxiliary axis must not be (nearly) parallel to from.
        const bool fromAlongX = from.y * from.y + from.z * from.z < 1e-6;
        const Vector3f side = Normalize(Cross(from, fromAlongX ? Vector3f::yAxis : Vector3f::xAxis));
        const Vector3f up = Cross(from, side);
        // This sum keeps up and negates both from and side, which is a half turn about up.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rows[r][c] = up[r] * up[c] - from[r] * from[c] - side[r] * side[c];
    }
    else
    {
        const Vector3f v = Cross(from, to);
        // The squared length of v is 1 - e², so h equals 1 / (1 + e). From x to y, e is 0, v is
        // (0, 0, 1) and h is 1, giving a quarter turn about z.
        const float h = (1.0f - e) / Dot(v, v);
        const float hvx = h * v.x, hvz = h * v.z, hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;

        rows[0][0] = e + hvx * v.x;
        rows[0][1] = hvxy - v.z;
        rows[0][2] = hvxz + v.y;
        rows[1][0] = hvxy + v.z;
        rows[1][1] = e + h * v.y * v.y;
        rows[1][2] = hvyz - v.x;
        rows[2][0] = hvxz - v.y;
        rows[2][1] = hvyz + v.x;
        rows[2][2] = e + hvz * v.z;
    }

    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Get(r, c) = rows[r][c];
    return *this;
}

bool Matrix3x3f::Invert()
{
    // The general 4×4 inversion decides singularity the same way for both sizes.
    Matrix4x4f inverse(*this);
    const bool invertible = InvertMatrix4x4General(inverse, inverse);
    *this = Matrix3x3f(inverse);
    return invertible;
}

Matrix3x3f& Matrix3x3f::InvertTranspose()
{
    // Inverting and transposing can be done in either order with the same result. A scale of (2,
    // 1, 1) becomes (0.5, 1, 1), as needed to keep normals perpendicular to a stretched surface.
    Invert();
    return Transpose();
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    // Only the off-diagonal pairs trade places; the diagonal at 0, 4 and 8 stays.
    std::swap(m_Data[1], m_Data[3]);
    std::swap(m_Data[2], m_Data[6]);
    std::swap(m_Data[5], m_Data[7]);
    return *this;
}

float Matrix3x3f::GetDeterminant() const
{
    const Matrix3x3f& m = *this;
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
           m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
           m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& rhs)
{
    *this = *this * rhs;
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    // The result goes into a separate matrix, so operator*= can pass its own target as an operand.
    Matrix3x3f product;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            product.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                                       a.Get(row, 2) * b.Get(2, column);
    return product;
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out)
{
    const float viewLength = Magnitude(view);
    if (viewLength < kVectorEpsilon)
    {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = view / viewLength;

    // up need not be perpendicular to view, since only its part across view matters; y is rebuilt
    // below from z and x. With view (0, 0, 5) and up (0, 1, 0), the axes come out as the identity.
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    // The cross product vanishes when up is parallel to view or close to zero, and then no
    // sideways direction can be chosen.
    if (xLength < kVectorEpsilon)
    {
        out.SetIdentity();
        return false;
    }
    x /= xLength;

    const Vector3f y = Cross(z, x);
    // This exit leaves out as it was, while the two above set it to the identity.
    if (std::fabs(SqrMagnitude(y) - 1.0f) > 1e-6f)
        return false;

    out.SetAxes(x, y, z);
    return true;
}

// Assumes a unit quaternion; another length would add scale and skew to the result.
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    out.Get(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    out.Get(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    out.Get(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    out.Get(1, 0) = 2.0f * (x * y + w * z);
    out.Get(0, 1) = 2.0f * (x * y - w * z);
    out.Get(2, 0) = 2.0f * (x * z - w * y);
    out.Get(0, 2) = 2.0f * (x * z + w * y);
    out.Get(2, 1) = 2.0f * (y * z + w * x);
    out.Get(1, 2) = 2.0f * (y * z - w * x);
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        // For a rotation matrix the trace is 4w² - 1, so root is 2w and s is 1 / (4w). The
        // identity has trace 3, root 2 and w = 1.
        const float root = std::sqrt(trace + 1.0f);
        const float s = 0.5f / root;
        q.w = root * 0.5f;
        q.x = s * (m.Get(2, 1) - m.Get(1, 2));
        q.y = s * (m.Get(0, 2) - m.Get(2, 0));
        q.z = s * (m.Get(1, 0) - m.Get(0, 1));
    }
    else
    {
        // Build from the largest diagonal element, where the square root is well conditioned.
        static constexpr int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        // j and k follow i cyclically, which keeps the signs of the differences below right for
        // each choice of i. A half turn about x has the diagonal (1, -1, -1), so i is 0, root is
        // 2, x is 1 and w is 0.
        const int j = kNext[i];
        const int k = kNext[j];

        const float root = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        const float s = 0.5f / root;
        q[i] = root * 0.5f;
        q.w = s * (m.Get(k, j) - m.Get(j, k));
        q[j] = s * (m.Get(j, i) + m.Get(i, j));
        q[k] = s * (m.Get(k, i) + m.Get(i, k));
    }
    // Removes the small length error that rounding in the matrix elements leaves behind.
    return Normalize(q);
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    // On failure out keeps its previous value; the identity set by the matrix version stays in the
    // local m.
    if (!LookRotationToMatrix(view, up, m))
        return false;
    out = MatrixToQuaternion(m);
    return true;
}
