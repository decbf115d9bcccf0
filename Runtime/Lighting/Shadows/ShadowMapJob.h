#pragma once

#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/Shadows/ShadowMapSetup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>
#include <vector>

class Material;
class Shader;
struct CullResults;
struct VisibleLight;
namespace Shaderform
{
class Pass;
}

// One cascade of a directional light's map (point and spot lights use the
// first only).
struct ShadowCascade
{
    bool valid = false;
    Matrix4x4f worldToLight;
    Matrix4x4f projection;
    Matrix4x4f worldToShadowLocal;
    // Centre and squared radius of the sphere the cascade covers.
    Vector4f sphere = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
};

// A material of a caster that has a shadow-caster pass.
struct ShadowDrawItem
{
    uint32_t casterIndex;
    int32_t subMesh;
    Material* material;
    Shader* shader;
    Shaderform::Pass* pass;
    int32_t passIndex;
};

struct ShadowCaster
{
    uint32_t node; // in the job's caster nodes
    AABB bounds;
    uint32_t firstItem;
    uint32_t itemEnd;
    // Bit i: the caster may fall into cascade i.
    uint32_t cascadeMask;
};

// Everything one light's shadow map is drawn from: made on the main thread,
// its matrices computed by a job, read back on the main thread after the
// fence. Point lights use the six face views, spot lights the first cascade
// record's matrices.
struct ShadowMapJob
{
    ShadowMapJob() = default;
    ShadowMapJob(const ShadowMapJob&) = delete;
    ShadowMapJob& operator=(const ShadowMapJob&) = delete;

    const VisibleLight* light = nullptr;
    ShadowCullData cullData;
    float cameraFieldOfView = 60.0f;
    float cameraAspect = 1.0f;
    bool cameraOrthographic = false;
    int32_t shadowProjection = 1; // 0 close fit, 1 stable fit
    float shadowNearPlaneOffset = 0.0f;

    MinMaxAABB casterBounds;
    // Casters that touch the camera's view; all casters when none does.
    MinMaxAABB receiverCasterBounds;
    RenderNodeQueue casterNodes;
    std::vector<ShadowCaster> casters;
    std::vector<ShadowDrawItem> items;

    int32_t width = 0;
    int32_t height = 0;
    bool isCube = false;
    int32_t format = 3;
    int32_t lightType = 0;
    int32_t shadowType = 0;
    float lightRange = 0.0f;
    float shadowBias = 0.0f;
    float shadowNormalBias = 0.0f;
    float shadowNearPlane = 0.0f;
    Vector3f lightPosition;
    Vector3f lightDirection;
    Matrix4x4f lightToWorld;
    Matrix4x4f worldToLightLocal;
    float spotCotangent = 1.0f;
    // The depth range of the spot and point views.
    float lightNear = 0.0f;
    float lightFar = 0.0f;

    ShadowSplits splits;
    int32_t cascadeColumns = 1;
    int32_t cascadeRows = 1;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    ShadowCascade cascades[4];
    Matrix4x4f worldToShadow[4];
    Matrix4x4f faceViews[6];
    Matrix4x4f faceProjections[6];

    JobFence fence;
};

// Null when the light gets no shadow map: no casters, no format the device
// can render, or too little video memory. Otherwise the projection job is
// scheduled; ReleaseShadowMapJob waits for it.
ShadowMapJob* StartShadowMapJob(CullResults& results, const VisibleLight& light);
void ReleaseShadowMapJob(ShadowMapJob* job);

// The matrices of the light's views and, for directional lights, the
// cascades and which casters each one needs. Run by the job; exposed for
// tests that check it without a job system.
void ComputeShadowProjection(ShadowMapJob& job);

// Scale and offset from clip space [-1, 1] to texture space [0, 1].
Matrix4x4f ShadowTextureBias();
