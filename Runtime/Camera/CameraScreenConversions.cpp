/*
 * Converts points between world, camera, viewport and screen space and turns screen points into
 * rays. Screen points are in pixels, viewport points are fractions of the camera's pixel
 * rectangle, and z is carried along as the distance in front of the camera. The viewport
 * conversions go through the screen ones, so the projecting itself is left to ProjectToScreen and
 * UnprojectFromScreen.
 */
#include "Runtime/Camera/Camera.h"

#include <cmath>

namespace
{
constexpr float kViewportEpsilon = 1e-7f;

// (value - origin) / size, 0 across an empty rectangle.
float ToUnit(float value, float origin, float size)
{
    // Pixel 150 in a rectangle that starts at 100 and is 200 wide gives 0.25.
    return size != 0.0f ? (value - origin) / size : 0.0f;
}
} // namespace

Vector3f Camera::WorldToScreenPoint(const Vector3f& world, bool* projected)
{
    Vector3f screen;
    const bool ok = ProjectToScreen(world, GetCameraToWorldMatrix(), GetWorldToClipMatrix(),
                                    GetScreenViewportRect(), screen);
    // The flag is optional; a caller that passes null cannot tell a failed projection from the
    // point alone.
    if (projected != nullptr)
        *projected = ok;
    return screen;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& world)
{
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const
{
    const Rectf rect = GetPixelRect();
    return Vector3f(ToUnit(screen.x, rect.x, rect.width), ToUnit(screen.y, rect.y, rect.height), screen.z);
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& screen)
{
    Matrix4x4f clipToWorld;
    InvertMatrix4x4General(GetWorldToClipMatrix(), clipToWorld);
    Vector3f world;
    UnprojectFromScreen(screen, GetCameraToWorldMatrix(), clipToWorld, GetScreenViewportRect(), world);
    return world;
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport)
{
    // The reverse of ToUnit: 0.25 in a rectangle from 100 with width 200 is pixel 150.
    const Rectf rect = GetPixelRect();
    return ScreenToWorldPoint(
        Vector3f(rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z));
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& viewport)
{
    Matrix4x4f inverseProjection;
    InvertMatrix4x4General(GetProjectionMatrix(), inverseProjection);
    const float depth = (viewport.z - m_NearClip) / m_FarClip;
    const Vector4f point = inverseProjection.MultiplyVector4(
        Vector4f(2.0f * viewport.x - 1.0f, 2.0f * viewport.y - 1.0f, 2.0f * depth - 1.0f, 1.0f));
    // The division by w would blow up near zero; such a point comes back as a default vector.
    if (std::fabs(point.w) <= kViewportEpsilon)
        return Vector3f();
    return Vector3f(point.x / point.w, point.y / point.w, point.z / point.w);
}

// The ray starts on the near plane, not at the camera's position. When the point cannot be
// unprojected, it starts at the camera and runs along the world's +z.
Ray Camera::ScreenPointToRay(const Vector2f& screen)
{
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Matrix4x4f clipToWorld;
    InvertMatrix4x4General(GetWorldToClipMatrix(), clipToWorld);
    const RectInt viewport = GetScreenViewportRect();

    Ray ray;
    Vector3f nearPoint;
    if (!UnprojectFromScreen(Vector3f(screen.x, screen.y, m_NearClip), cameraToWorld, clipToWorld, viewport,
                             nearPoint))
    {
        ray.origin = cameraToWorld.GetPosition();
        ray.direction = Vector3f(0.0f, 0.0f, 1.0f);
        return ray;
    }
    ray.origin = nearPoint;
    // Orthographic rays are parallel, so the direction does not depend on the pixel and no second
    // point is needed.
    if (m_Orthographic)
    {
        // Camera space looks down -z: the view direction is the negated z axis.
        ray.direction = NormalizeSafe(-cameraToWorld.GetAxisZ(), Vector3f(0.0f, 0.0f, 1.0f));
        return ray;
    }
    Vector3f farPoint;
    // A second point under the same pixel, 1000 units deeper; the line through both is the ray,
    // whatever the far plane is.
    if (!UnprojectFromScreen(Vector3f(screen.x, screen.y, m_NearClip + 1000.0f), cameraToWorld, clipToWorld,
                             viewport, farPoint))
    {
        ray.origin = cameraToWorld.GetPosition();
        ray.direction = Vector3f(0.0f, 0.0f, 1.0f);
        return ray;
    }
    ray.direction = NormalizeSafe(farPoint - nearPoint, Vector3f(0.0f, 0.0f, 1.0f));
    return ray;
}

// Measures between the two lower corners of the pixel rectangle at far distance: a horizontal view
// of 90 degrees with the far plane at 100 gives 200.
float Camera::GetFrustumWidthAtFar()
{
    const Rectf rect = GetPixelRect();
    const Vector3f left = ScreenToWorldPoint(Vector3f(rect.x, rect.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, m_FarClip));
    return Magnitude(right - left);
}
