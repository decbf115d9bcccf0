/*
 * Converts between float rectangles and whole pixels, matrices and frustum planes, world points
 * and screen points, keeping no state between calls. ProjectToScreen and UnprojectFromScreen undo
 * each other when their matrices are inverses and the viewport is the same: the depth one writes
 * to z is the distance the other reads there.
 */
#include "Runtime/Camera/RenderingMath.h"

#include "Runtime/Math/Vector4.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kClipEpsilon = 0.0000001f;

constexpr int32_t kMinPixel = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxPixel = std::numeric_limits<int32_t>::max();

int32_t RoundToPixel(float value)
{
    // Converting NaN or a value outside int32_t to int32_t is undefined:
    // NaN becomes 0 and everything else saturates before the conversion.
    const double shifted = static_cast<double>(value) + 0.5;
    if (std::isnan(shifted))
        return 0;
    if (shifted <= static_cast<double>(kMinPixel))
        return kMinPixel;
    if (shifted >= static_cast<double>(kMaxPixel) + 1.0)
        return kMaxPixel;
    // A signed floor without a call into the maths library: truncation rounds
    // towards zero, so a value below a whole one truncated upwards goes one down.
    const int32_t truncated = static_cast<int32_t>(shifted);
    // For example -1.25 shifts to -0.75 and truncates to 0, which lies above it, so the result is
    // -1.
    return static_cast<double>(truncated) > shifted ? truncated - 1 : truncated;
}

// The distance between two rounded edges, which may not fit in int32_t
// (edges saturated to opposite ends).
int32_t PixelSpan(int32_t low, int32_t high)
{
    const int64_t span = static_cast<int64_t>(high) - static_cast<int64_t>(low);
    return static_cast<int32_t>(std::clamp<int64_t>(span, kMinPixel, kMaxPixel));
}

Vector4f Row(const Matrix4x4f& m, int row)
{
    return Vector4f(m.Get(row, 0), m.Get(row, 1), m.Get(row, 2), m.Get(row, 3));
}

Plane NormalisedPlane(const Vector4f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero-length normal gives an all-zero plane instead of a division by zero. The w term is
    // scaled along with the normal so the plane itself does not move.
    const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
    return Plane(v.x * inverse, v.y * inverse, v.z * inverse, v.w * inverse);
}
} // namespace

RectInt RectfToRectInt(const Rectf& rect)
{
    RectInt out;
    out.x = RoundToPixel(rect.x);
    out.y = RoundToPixel(rect.y);
    // The far edge is rounded, not the width, so rectangles that meet at one edge value leave no
    // gap: x 0.4 and width 1.2 give edges 0 and 2, hence width 2.
    out.width = PixelSpan(out.x, RoundToPixel(rect.x + rect.width));
    out.height = PixelSpan(out.y, RoundToPixel(rect.y + rect.height));
    return out;
}

Matrix4x4f MakeRectOrthoMatrix(const Rectf& rect)
{
    Matrix4x4f m;
    m.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    return m;
}

void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[6])
{
    const Vector4f r0 = Row(matrix, 0);
    const Vector4f r1 = Row(matrix, 1);
    const Vector4f r2 = Row(matrix, 2);
    const Vector4f r3 = Row(matrix, 3);
    // Inside means -w <= x <= w, and the same for y and z. As x + w >= 0 is r3 + r0 and w - x >= 0
    // is r3 - r0, the normals point inwards.
    const Vector4f rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
        planes[i] = NormalisedPlane(rows[i]);
}

bool ProjectToScreen(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                     const RectInt& viewport, Vector3f& screen)
{
    const Vector4f clip = worldToClip.MultiplyVector4(Vector4f(point.x, point.y, point.z, 1.0f));
    if (std::fabs(clip.w) <= kClipEpsilon)
    {
        screen = Vector3f();
        return false;
    }
    // Maps -1..1 onto the viewport: with x 100 and width 200, 0.5 becomes 100 + 200 * 1.5 * 0.5 =
    // 250.
    screen.x = viewport.x + viewport.width * (clip.x / clip.w + 1.0f) * 0.5f;
    screen.y = viewport.y + viewport.height * (clip.y / clip.w + 1.0f) * 0.5f;
    // The camera looks along its negative z axis, so a point behind it still returns true, with a
    // negative depth.
    screen.z = -Dot(point - cameraToWorld.GetPosition(), cameraToWorld.GetAxisZ());
    return true;
}

bool UnprojectFromScreen(const Vector3f& screen, const Matrix4x4f& cameraToWorld,
                         const Matrix4x4f& clipToWorld, const RectInt& viewport, Vector3f& world)
{
    world = Vector3f();
    if (viewport.width == 0 || viewport.height == 0)
        return false;
    const float nx = 2.0f * (screen.x - viewport.x) / viewport.width - 1.0f;
    const float ny = 2.0f * (screen.y - viewport.y) / viewport.height - 1.0f;
    const Vector4f projected = clipToWorld.MultiplyVector4(Vector4f(nx, ny, 0.95f, 1.0f));
    if (std::fabs(projected.w) <= kClipEpsilon)
        return false;
    const Vector3f p(projected.x / projected.w, projected.y / projected.w, projected.z / projected.w);
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f axisZ = cameraToWorld.GetAxisZ();
    const float t = -Dot(p - position, axisZ);
    if (std::fabs(t) < 0.000001f)
        return false;
    const bool orthographic = clipToWorld.Get(3, 0) == 0.0f && clipToWorld.Get(3, 1) == 0.0f &&
                              clipToWorld.Get(3, 2) == 0.0f && clipToWorld.Get(3, 3) == 1.0f;
    const float distance = screen.z;
    // p lies at depth t on the ray. A perspective ray is scaled from the camera position (t 50,
    // distance 10: factor 0.2); an orthographic one is parallel to axisZ, so p slides 40 along it.
    world = orthographic ? p + axisZ * (t - distance) : position + (p - position) * (distance / t);
    return true;
}
