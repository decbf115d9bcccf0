#pragma once

#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"

#include <cstdint>

// The renderer lists a cull walks, in the order their outputs are kept.
enum RendererListIndex : int32_t
{
    kStaticRenderers = 0, // the scene's nodes covered by occlusion data
    kDynamicRenderers = 1,
    kSceneIntermediateRenderers = 2,
    kCameraIntermediateRenderers = 3,
    kLightmapModuleRenderers = 4, // no lightmap module exists, so always empty
    kRendererListCount = 5,
};

// One input of a cull: parallel arrays of world bounds and scene nodes.
struct RendererCullList
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    uint32_t count = 0;
};

// One output of a cull: the visible indices of its list, in list order. The
// array has room for every index of the list.
struct CullingOutput
{
    int32_t* indices = nullptr;
    uint32_t visibleCount = 0;
};

// Filters a slice of visible indices further; may only shrink `count`.
using CustomCullFunction = void (*)(const SceneNode* nodes, const AABB* bounds, int32_t* indices, uint32_t& count,
                                    void* userData);

enum LayerCullMode : int32_t
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,    // each layer's distance is a plane offset along farPlaneNormal
    kLayerCullSpherical = 2, // each layer's distance is a radius around the view position (0 = unlimited)
};

// What a camera (or a light's copy of it) culls renderers against.
struct SceneCullingParameters
{
    static constexpr int32_t kMaxCullingPlanes = 10;

    Plane cullingPlanes[kMaxCullingPlanes];
    int32_t cullingPlaneCount = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    float layerCullDistances[32] = {};
    int32_t layerCullMode = kLayerCullNone;
    Vector3f farPlaneNormal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f viewPosition = Vector3f(0.0f, 0.0f, 0.0f);
    bool useOcclusionCulling = false;
    CustomCullFunction customCull = nullptr;
    void* customCullUserData = nullptr;
};
