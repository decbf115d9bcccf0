#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

class Camera;
struct ShadowQuality;

// The part of a camera's view in which shadows are received, prepared once
// per culled camera and read-only afterwards (caster culling, shadow maps,
// the render loops' shadow fade).
struct ShadowCullData
{
    static constexpr int kLayerCount = 32;

    Camera* camera = nullptr;
    Matrix4x4f shadowClipToWorld;
    // The camera's world-to-clip matrix, or a standard projection of the same
    // near, far, field of view and aspect when the camera's own is oblique.
    Matrix4x4f shadowWorldToClip;
    Matrix4x4f worldToClip;
    Vector3f position;
    // Unit viewing direction; (0, 0, 0) when the camera has none.
    Vector3f viewDirection;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[kLayerCount] = {};
    bool layerCullSpherical = false;
    // dot(viewDirection, camera position): the far planes lie this far plus
    // their distance along the view direction.
    float farPlaneBase = 0.0f;
    // Left, right, bottom, top, near, far; the far plane at the camera's far clip.
    Plane cameraCullPlanes[6];
    // The same with the far plane at the shadow distance.
    Plane shadowCullPlanes[6];
    Vector3f sphereCenter;
    float sphereRadius = 1e15f;
    float sphereRadiusSq = 1e30f;
    // The stable-fit sphere replaces the far plane for caster and receiver tests.
    bool useSphere = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float distanceRatio = 0.0f;
    void* userData = nullptr;
    int32_t replacementShader = 0;
    int32_t replacementTag = -1;

    // How far in front of the camera position a point lies along the view.
    float ViewDepth(const Vector3f& point) const { return Dot(viewDirection, point) - farPlaneBase; }
};

// The camera's effective shadow distance: its far clip, or the quality
// level's shadow distance when that is nearer.
float GetCameraShadowDistance(Camera& camera);
float GetCameraShadowDistance(const Camera& camera, const ShadowQuality& quality);
// Near and far distances of a projection matrix, perspective or orthographic.
void GetProjectionNearFar(const Matrix4x4f& projection, float& nearDistance, float& farDistance);

// KeptShadowCullData builds this again only when one of the values it keeps
// differs: anything new read here must join those values, or a kept record
// goes stale.
void PrepareShadowCullData(Camera& camera, const Vector3f& position, int32_t replacementShader,
                           int32_t replacementTag, void* userData, ShadowCullData& out);

// How far the stable-fit sphere is pushed forward, as a fraction of the
// shadow distance: 0.4 for orthographic cameras, less for wide views.
float CalculateShadowSphereOffset(const Camera& camera, float fieldOfView);
// With stable fit only: the sphere around the shadowed part of the view. On
// entry `distance` is the shadow distance, on exit the sphere's radius.
bool CalculateShadowCullSphere(Camera& camera, Vector3f& center, float& distance);
// For the render loops: centre and (w) 1 when the sphere is used; the
// effective shadow distance; the radius, or the distance without a sphere.
bool CalculateShadowFadeSphere(Camera& camera, Vector4f& centerAndType, float& distance, float& radius);
// The shader's shadow fade values: 1 - strength, then the fade over the last
// fifth of the distance before the fade radius.
Vector4f CalculateShadowFadeParams(Camera& camera, float strength, float distance, float fadeRadius);

bool DeviceSupportsShadows();
bool AreShadowsEnabled(int32_t lightType);
bool AreSoftShadowsEnabled();

// Whether a box can receive shadows: in front of the far shadow plane, or
// touching the culling sphere when one is used.
bool IsObjectInShadowRange(const ShadowCullData& cullData, const AABB& bounds);
