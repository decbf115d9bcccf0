/*
 * Builds, combines and classifies 4×4 float matrices. The Set methods defined here overwrite all
 * 16 elements, while Scale, Translate and Transpose change what is already there; both kinds
 * return *this so that calls can be chained. Quaternions pass through Matrix3x3f, whose assignment
 * fills in the rest of the 4×4. The two products here are built in a local matrix and then written
 * with CopyMatrix4x4, so a partly written result is never read back as input.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

Matrix4x4f::Matrix4x4f(const float data[16])
{
    // The size must come from m_Data: the parameter data is really a pointer, so sizeof(data)
    // would give the size of a pointer.
    std::memcpy(m_Data, data, sizeof(m_Data));
}

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    *this = m;
}

Matrix4x4f& Matrix4x4f::operator=(const Matrix3x3f& m)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
        // Each pass also clears one element of the bottom row and one of the translation column;
        // with the corner set after the loop, all 16 elements are written whatever the matrix held
        // before.
        Get(3, column) = 0.0f;
        Get(column, 3) = 0.0f;
    }
    m_Data[15] = 1.0f;
    return *this;
}

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const
{
    // The whole product is taken before out is written, so out may be the same vector as v.
    const Vector4f clip = MultiplyVector4(Vector4f(v, 1.0f));
    // An exact test: a tiny or negative w still divides. Under SetPerspective w is -z, so a point
    // behind the viewer returns true with x and y mirrored.
    if (clip.w == 0.0f)
        return false;
    out = clip.xyz() / clip.w;
    return true;
}

float Matrix4x4f::GetDeterminant() const
{
    // Leibniz expansion over the 24 permutations of the columns, walked in
    // lexicographic order; each step of next_permutation flips or keeps the sign
    // by the parity of the permutation, which we track by counting inversions.
    int columns[4] = {0, 1, 2, 3};
    double determinant = 0.0;
    do
    {
        int inversions = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                inversions += columns[a] > columns[b] ? 1 : 0;
        // An odd number of inversions means an odd permutation: {1, 0, 2, 3} has one, so
        // m01·m10·m22·m33 is subtracted. The loop ends when next_permutation wraps round to the
        // sorted order.
        double term = (inversions & 1) ? -1.0 : 1.0;
        for (int row = 0; row < 4; ++row)
            term *= static_cast<double>(Get(row, columns[row]));
        determinant += term;
    } while (std::next_permutation(columns, columns + 4));
    return static_cast<float>(determinant);
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    std::fill(std::begin(m_Data), std::end(m_Data), 0.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    return SetPositionAndAxes(Vector3f::zero, x, y, z);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    SetBasis(x, y, z);
    // For orthonormal axes the transpose is the inverse, so this gives the rotation that takes
    // world vectors into the frame of x, y and z.
    return Transpose();
}

Matrix4x4f& Matrix4x4f::SetPositionAndAxes(const Vector3f& position, const Vector3f& x, const Vector3f& y,
                                           const Vector3f& z)
{
    const Vector3f* columns[4] = {&x, &y, &z, &position};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = (*columns[column])[row];
        Get(3, column) = column == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& translation)
{
    SetIdentity();
    // Has to follow SetIdentity, which would clear the translation again.
    SetPosition(translation);
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& scale)
{
    // All four rows are scaled, the bottom one too, so the result is the true product for a
    // projection matrix as well.
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& translation)
{
    // Works in place because columns 0 to 2 are read and column 3 alone is written. The old
    // translation stays in the sum: after a scale of 2, Translate by (3, 0, 0) moves the origin by
    // 6.
    for (int row = 0; row < 4; ++row)
        Get(row, 3) +=
            Get(row, 0) * translation.x + Get(row, 1) * translation.y + Get(row, 2) * translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Swaps the six pairs mirrored across the diagonal: index 1 is row 1, column 0 and index 4 is
    // row 0, column 1.
    std::swap(m_Data[1], m_Data[4]);
    std::swap(m_Data[2], m_Data[8]);
    std::swap(m_Data[3], m_Data[12]);
    std::swap(m_Data[6], m_Data[9]);
    std::swap(m_Data[7], m_Data[13]);
    std::swap(m_Data[11], m_Data[14]);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float nearPlane,
                                   float farPlane)
{
    SetZero();
    m_Data[0] = 2.0f * nearPlane / (right - left);
    // Elements 8 and 9 multiply z and shift an off-centre window; they are zero when the bounds
    // are symmetric, such as left = -right.
    m_Data[8] = (right + left) / (right - left);
    m_Data[5] = 2.0f * nearPlane / (top - bottom);
    m_Data[9] = (top + bottom) / (top - bottom);
    m_Data[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m_Data[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Makes clip w equal to -z, which the later divide uses for foreshortening. Element 15 has to
    // stay zero for this.
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane)
{
    const float halfAngle = fovYDegrees * 0.5f / 360.0f * 2.0f * kPI;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, nearPlane, farPlane);
    // Must come after SetPerspectiveCotan, which rewrites the whole matrix. With 90 degrees and
    // aspect 2 the cotangent is 1, so x is scaled by 0.5 and y by 1.
    m_Data[0] = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane)
{
    SetZero();
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    // With near 1 and far 3 the two depth terms are -2 and -3: z = -1 gives 2 - 3 = -1 over w = 1,
    // so -1, and z = -3 gives 6 - 3 = 3 over w = 3, so 1. Equal planes divide by zero.
    m_Data[10] = (nearPlane + farPlane) / (nearPlane - farPlane);
    m_Data[14] = 2.0f * nearPlane * farPlane / (nearPlane - farPlane);
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float nearPlane,
                                 float farPlane)
{
    SetZero();
    // Scale and offset together map left to -1 and right to 1: for 0 to 800 they are 0.0025 and
    // -1, so x = 400 lands on 0. Here w stays 1.
    m_Data[0] = 2.0f / (right - left);
    m_Data[12] = -(left + right) / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[13] = -(bottom + top) / (top - bottom);
    m_Data[10] = -2.0f / (farPlane - nearPlane);
    m_Data[14] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetQV(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4(rotation, *this);
    // The rotation goes first, since writing it clears the translation column.
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetQVInverse(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4(Conjugate(rotation), *this);
    // Translate multiplies on the right, so the point is moved by -position before the conjugate
    // rotates it. This inverts SetQV for a unit quaternion.
    return Translate(-position);
}

Matrix4x4f& Matrix4x4f::SetQVS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    SetQV(position, rotation);
    // Three rows are enough, as SetQV leaves zeros in the bottom row of these columns.
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& rhs)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(*this, rhs, product);
    CopyMatrix4x4(product, *this);
    return *this;
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f product;
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
        {
            float sum = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                        a.Get(row, 2) * b.Get(2, column);
            // The implied 1 at the bottom of b's last column brings in a's translation; the other
            // columns have a 0 there.
            if (column == 3)
                sum += a.Get(row, 3);
            product.Get(row, column) = sum;
        }
        product.Get(3, column) = column == 3 ? 1.0f : 0.0f;
    }
    CopyMatrix4x4(product, out);
}

TransformType ComputeTransformType(const Matrix4x4f& m, float epsilon)
{
    const float lengthX = Magnitude(m.GetAxisX());
    const float lengthY = Magnitude(m.GetAxisY());
    const float lengthZ = Magnitude(m.GetAxisZ());
    const float shortest = std::min({lengthX, lengthY, lengthZ});
    const float longest = std::max({lengthX, lengthY, lengthZ});

    const double tolerance = epsilon;
    if (shortest < 1.0 - tolerance || longest > 1.0 + tolerance)
    {
        // The ratio test finds equal lengths that are not 1: lengths 2, 2, 2 are uniform, while 1,
        // 1, 2 have ratio 2 and are not. A zero-length column skips the division and counts as
        // non-uniform. Lengths carry no sign, so a mirrored axis goes unnoticed.
        if (shortest != 0.0f && longest / shortest < 1.0 + tolerance)
            return kUniformScaleTransform;
        return kNonUniformScaleTransform;
    }
    return kNoScaleTransform;
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out)
{
    Matrix3x3f rotation;
    QuaternionToMatrix3x3(q, rotation);
    out = rotation;
}

Quaternionf Matrix4x4ToQuaternion(const Matrix4x4f& m)
{
    // The translation is dropped, and any scale must already have been removed, since
    // MatrixToQuaternion expects a pure rotation.
    return MatrixToQuaternion(Matrix3x3f(m));
}
