/*
 * Works out how far and where a camera receives shadows, and whether shadows are on at all.
 * PrepareShadowCullData turns one snapshot of the quality values and the camera's matrices into
 * cull planes and, with stable fit, a sphere; IsObjectInShadowRange later tests boxes against that
 * record. The fade functions use the same sphere code, so the fade ends where the culling does.
 * The enable checks combine build settings, device capabilities and quality.
 */
#include "Runtime/Lighting/ShadowCulling.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Misc/BuildSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
Vector3f Column(const Matrix4x4f& matrix, int column)
{
    // Matrices are stored column by column: element (row, column) sits at 4 * column + row.
    return Vector3f(matrix.m_Data[4 * column], matrix.m_Data[4 * column + 1], matrix.m_Data[4 * column + 2]);
}

Vector3f ViewDirectionOf(const Matrix4x4f& cameraToWorld)
{
    // The camera looks along its negative z axis, hence the minus. A collapsed axis yields the
    // zero vector instead of a division by almost nothing.
    const Vector3f forward = -Column(cameraToWorld, 2);
    const float length = Magnitude(forward);
    return length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// Whether every side edge of the frustum runs through the camera position, as
// the edges of an ordinary perspective projection do.
bool EdgesMeetAtThePosition(const Vector3f corners[8], const Vector3f& position, float nearDistance,
                            float farDistance)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const Vector3f& nearCorner = corners[edge];
        const Vector3f& farCorner = corners[edge + 4];
        // Scaling the near corner away from the position by far / near lands on the far corner
        // when the edge starts at the position; near 0.5 and far 100 scale by 200. The tolerance
        // compares squares, so 0.01 allows a miss of a tenth of the edge length.
        const Vector3f extended = position + (farDistance / nearDistance) * (nearCorner - position);
        if (SqrMagnitude(extended - farCorner) > 0.01f * SqrMagnitude(farCorner - nearCorner))
            return false;
    }
    return true;
}

// The stable-fit sphere for a shadow distance already found and the camera's
// camera-to-world matrix.
bool CalculateShadowCullSphere(const ShadowQuality& quality, const Camera& camera, float shadowDistance,
                               const Matrix4x4f& cameraToWorld, Vector3f& center, float& distance)
{
    // Without stable fit the outputs stay untouched, so the values callers preset remain in force.
    if (quality.shadowProjection != 1)
        return false;
    const float offset = CalculateShadowSphereOffset(camera, camera.GetFieldOfView());
    // Column 2 points backwards, so subtracting moves the centre forward. A 60 degree view with
    // distance 30 has an offset of about 0.267: the centre lies 8 ahead and the radius is 22, so
    // the sphere's front still ends at 30.
    center = Column(cameraToWorld, 3) - Column(cameraToWorld, 2) * (offset * shadowDistance);
    distance = (1.0f - offset) * shadowDistance;
    return true;
}

Matrix4x4f StandardProjection(const Camera& camera)
{
    Matrix4x4f projection;
    if (camera.GetOrthographic())
    {
        const float height = camera.GetOrthographicSize();
        const float width = height * camera.GetAspect();
        projection.SetOrtho(-width, width, -height, height, camera.GetNear(), camera.GetFar());
    }
    else
        projection.SetPerspective(camera.GetFieldOfView(), camera.GetAspect(), camera.GetNear(), camera.GetFar());
    return projection;
}
} // namespace

float GetCameraShadowDistance(Camera& camera)
{
    return GetCameraShadowDistance(camera, GetShadowQuality());
}

float GetCameraShadowDistance(const Camera& camera, const ShadowQuality& quality)
{
    return std::min(camera.GetFar(), quality.shadowDistance);
}

void GetProjectionNearFar(const Matrix4x4f& projection, float& nearDistance, float& farDistance)
{
    // Solves the matrix's two depth terms for the distances. Near 1 and far 3 give m22 = -2 and
    // m23 = -3 in perspective, so -3 / -3 = 1 and -3 / -1 = 3; orthographic gives -1 and -2, so -1
    // / -1 = 1 and -3 / -1 = 3.
    const float m22 = projection.m_Data[10];
    const float m23 = projection.m_Data[14];
    if (projection.m_Data[15] != 0.0f) // orthographic: no perspective divide
    {
        nearDistance = (m23 + 1.0f) / m22;
        farDistance = (m23 - 1.0f) / m22;
    }
    else
    {
        nearDistance = m23 / (m22 - 1.0f);
        farDistance = m23 / (m22 + 1.0f);
    }
}

void PrepareShadowCullData(Camera& camera, const Vector3f& position, int32_t replacementShader,
                           int32_t replacementTag, void* userData, ShadowCullData& out)
{
    const Rectf pixelRect = camera.GetPixelRect();
    const ShadowQuality quality = GetShadowQuality();
    const float shadowDistance = GetCameraShadowDistance(camera, quality);
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();

    out.camera = &camera;
    out.position = position;
    out.viewDirection = ViewDirectionOf(cameraToWorld);
    out.shadowDistance = shadowDistance;
    GetProjectionNearFar(camera.GetProjectionMatrix(), out.projectionNear, out.projectionFar);
    out.distanceRatio = shadowDistance / out.projectionFar;
    out.viewWidth = pixelRect.width;
    out.viewHeight = pixelRect.height;

    out.worldToClip = camera.GetWorldToClipMatrix();
    // The corner test needs the camera's own inverse first; the oblique branch replaces it to keep
    // it the inverse of shadowWorldToClip.
    out.shadowClipToWorld = camera.GetClipToWorldMatrix();
    Vector3f corners[8];
    GetFrustumCorners(out.shadowClipToWorld, corners);
    if (EdgesMeetAtThePosition(corners, position, out.projectionNear, out.projectionFar))
    {
        out.shadowWorldToClip = out.worldToClip;
        std::copy_n(camera.GetWorldToClipPlanes(), 6, out.shadowCullPlanes);
    }
    else
    {
        out.shadowWorldToClip = StandardProjection(camera) * camera.GetWorldToCameraMatrix();
        InvertMatrix4x4General(out.shadowWorldToClip, out.shadowClipToWorld);
        ExtractProjectionPlanes(out.shadowWorldToClip, out.shadowCullPlanes);
    }

    out.farPlaneBase = Dot(out.viewDirection, Column(cameraToWorld, 3));
    // The signed distance to this plane is shadowDistance - ViewDepth(point): at distance 30, a
    // point 12 deep gets 18 and one 40 deep gets -10. It must be set before the copy below, which
    // reuses its normal and then changes the distance to the far clip.
    out.shadowCullPlanes[5] = Plane(-out.viewDirection, out.farPlaneBase + shadowDistance);
    std::copy(out.shadowCullPlanes, out.shadowCullPlanes + 6, out.cameraCullPlanes);
    out.cameraCullPlanes[5].distance = out.farPlaneBase + camera.GetFar();

    out.sphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
    out.sphereRadius = 1e15f;
    float radius = shadowDistance;
    out.useSphere =
        CalculateShadowCullSphere(quality, camera, shadowDistance, cameraToWorld, out.sphereCenter, radius);
    if (out.useSphere)
        out.sphereRadius = radius;
    out.sphereRadiusSq = out.sphereRadius * out.sphereRadius;

    const float* distances = camera.GetLayerCullDistances();
    std::copy(distances, distances + ShadowCullData::kLayerCount, out.layerCullDistances);
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    out.userData = userData;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
}

float CalculateShadowSphereOffset(const Camera& camera, float fieldOfView)
{
    if (camera.GetOrthographic())
        return 0.4f;
    // Wider views push the sphere less: 60 degrees gives about 0.267, 90 gives 0.2, and 180 or
    // more gives 0.
    const float t = 1.0f - fieldOfView / 180.0f;
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return 0.4f;
    return 0.4f * t;
}

bool CalculateShadowCullSphere(Camera& camera, Vector3f& center, float& distance)
{
    const ShadowQuality quality = GetShadowQuality();
    return CalculateShadowCullSphere(quality, camera, GetCameraShadowDistance(camera, quality),
                                     camera.GetCameraToWorldMatrix(), center, distance);
}

bool CalculateShadowFadeSphere(Camera& camera, Vector4f& centerAndType, float& distance, float& radius)
{
    distance = GetCameraShadowDistance(camera);
    radius = distance;
    Vector3f center;
    const bool useSphere = CalculateShadowCullSphere(camera, center, radius);
    if (!useSphere)
        center = Column(camera.GetCameraToWorldMatrix(), 3);
    centerAndType = Vector4f(center.x, center.y, center.z, useSphere ? 1.0f : 0.0f);
    return useSphere;
}

Vector4f CalculateShadowFadeParams(Camera& camera, float strength, float distance, float fadeRadius)
{
    // Without a radius, z = 0 and w = 1 hold the fade at 1 for any depth, and a zero distance is
    // never divided by.
    if (fadeRadius <= 0.0f)
        return Vector4f(1.0f - strength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    const float z = 1.0f / (0.2f * distance);
    // A depth d fades as d * z + w: with distance 30 and radius 22, z is 1/6 and w is -16/6, so
    // the fade is 0 at 16 and 1 at 22.
    return Vector4f(1.0f - strength, camera.GetFar() / distance, z, -(fadeRadius - 0.2f * distance) * z);
}

bool DeviceSupportsShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderTextures && caps.hasRenderToCubemap && caps.npotRenderTextureSupport != 0 &&
           caps.shadowsCapable;
}

bool AreShadowsEnabled(int32_t lightType)
{
    const BuildSettings* build = GetBuildSettings();
    if (build == nullptr || !build->hasShadows || !DeviceSupportsShadows())
        return false;
    const ShadowQuality quality = GetShadowQuality();
    if (quality.shadows == 0)
        return false;
    // A zero shadow distance switches off directional lights alone; the other types do not depend
    // on it here.
    return lightType != kLightDirectional || quality.shadowDistance > 0.0f;
}

bool AreSoftShadowsEnabled()
{
    const BuildSettings* build = GetBuildSettings();
    if (build == nullptr || !build->hasShadows || !build->hasSoftShadows || GetGraphicsCaps().softShadowsDisabled)
        return false;
    const ShadowQuality quality = GetShadowQuality();
    return quality.shadows > 1 && quality.shadowDistance > 0.0f;
}

bool IsObjectInShadowRange(const ShadowCullData& cullData, const AABB& bounds)
{
    if (!cullData.useSphere)
        return IntersectAABBPlaneBounds(bounds, &cullData.shadowCullPlanes[5], 1);
    // A box whose centre lies inside the sphere touches it for certain, which saves the full test.
    if (SqrMagnitude(bounds.m_Center - cullData.sphereCenter) < cullData.sphereRadiusSq)
        return true;
    return IntersectAABBSphere(bounds, Sphere(cullData.sphereCenter, cullData.sphereRadius));
}
