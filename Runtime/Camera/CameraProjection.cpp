/*
 * Builds the camera's projection from its lens settings and reads clip planes back out of a
 * projection matrix, which a script may have supplied. Implicit flag bits pick the source: while
 * the bit is set the settings count, otherwise the stored matrix does. The state saved here
 * carries those bits along with the matrices, so a temporary change of either can be undone.
 */
#include "Runtime/Camera/Camera.h"

#include <cmath>

namespace
{
Vector3f XYZ(const Vector4f& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// Whether the upper-left 3×3 holds anything off its diagonal: a skewed or
// off-centre projection whose planes cannot be read back from its rows.
bool HasOffDiagonalTerms(const Matrix4x4f& m)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != column && m.Get(row, column) != 0.0f)
                return true;
    return false;
}
} // namespace

Matrix4x4f Camera::CalculateProjection(float nearPlane) const
{
    Matrix4x4f projection;
    if (m_Orthographic)
    {
        // The orthographic size is half the visible height: size 5 with aspect 2 shows x from -10
        // to 10 and y from -5 to 5, so elements 0 and 5 become 0.1 and 0.2.
        const float h = m_OrthographicSize;
        const float w = h * m_Aspect;
        projection.SetZero();
        projection.m_Data[0] = 1.0f / w;
        projection.m_Data[5] = 1.0f / h;
        // Maps view z = -near to -1 and z = -far to 1. With planes 1 and 101 the scale is -0.02
        // and the offset -1.02.
        projection.m_Data[10] = -2.0f / (m_FarClip - nearPlane);
        projection.m_Data[14] = -(m_FarClip + nearPlane) / (m_FarClip - nearPlane);
        projection.m_Data[15] = 1.0f;
    }
    else
    {
        projection.SetPerspective(GetFieldOfView(), GetAspect(), nearPlane, m_FarClip);
    }
    return projection;
}

float Camera::GetProjectionNear()
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    if ((m_Flags & kProjectionImplicit) != 0 || HasOffDiagonalTerms(projection))
        return m_NearClip;
    // Rows 3 and 2 summed give the near plane. For a perspective with planes 1 and 3 the sum is
    // (0, 0, -3, -3), and 3 / 3 gives 1 back.
    const Vector4f sum = projection.GetRow(3) + projection.GetRow(2);
    const float length = Magnitude(XYZ(sum));
    return length != 0.0f ? -sum.w / length : m_NearClip;
}

float Camera::GetProjectionFar()
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    if ((m_Flags & kProjectionImplicit) != 0 || HasOffDiagonalTerms(projection))
        return m_FarClip;
    const Vector4f difference = projection.GetRow(3) - projection.GetRow(2);
    const float length = Magnitude(XYZ(difference));
    return length != 0.0f ? difference.w / length : m_FarClip;
}

Matrix4x4f Camera::GetNonObliqueProjectionMatrix()
{
    return (m_Flags & kNonObliqueImplicit) != 0 ? CalculateProjection(m_NearClip) : m_NonObliqueProjection;
}

Matrix4x4f Camera::GetProjectionWithNear(float nearPlane)
{
    if ((m_Flags & kNonObliqueImplicit) != 0)
        return CalculateProjection(nearPlane);
    const Matrix4x4f& m = m_NonObliqueProjection;
    // Both elements are divisors below; such a matrix is returned as it is, with the requested
    // near plane ignored.
    if (m.m_Data[0] == 0.0f || m.m_Data[5] == 0.0f)
        return m;
    // Elements 0 and 8 hold 2n/(r-l) and (r+l)/(r-l): the edges scale with
    // the near plane, so they are found again for the new one.
    const float left = nearPlane * (m.m_Data[8] - 1.0f) / m.m_Data[0];
    const float right = nearPlane * (m.m_Data[8] + 1.0f) / m.m_Data[0];
    const float bottom = nearPlane * (m.m_Data[9] - 1.0f) / m.m_Data[5];
    const float top = nearPlane * (m.m_Data[9] + 1.0f) / m.m_Data[5];
    Matrix4x4f projection;
    projection.SetFrustum(left, right, top, bottom, nearPlane, m_FarClip);
    return projection;
}

Camera::MatrixState Camera::SaveMatrixState() const
{
    return MatrixState{m_WorldToCamera, m_Projection, m_NonObliqueProjection,
                       m_Flags & (kWorldToCameraImplicit | kProjectionImplicit | kNonObliqueImplicit)};
}

void Camera::RestoreMatrixState(const MatrixState& state)
{
    m_WorldToCamera = state.worldToCamera;
    m_Projection = state.projection;
    m_NonObliqueProjection = state.nonObliqueProjection;
    m_Flags &= ~(kWorldToCameraImplicit | kProjectionImplicit | kNonObliqueImplicit);
    // The implicit bits are cleared first, so one set since the save does not survive. The dirty
    // bits make matrices derived from the replaced ones get computed again.
    m_Flags |= state.implicitBits | kWorldToCameraDirty | kProjectionDirty | kWorldToClipDirty;
}
