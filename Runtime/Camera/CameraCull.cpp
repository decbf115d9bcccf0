/*
 * Turns a camera's settings into culling inputs, runs the scene cull and leaves the outcome in a
 * CullResults. Cull and StandaloneCull only choose flags and a replacement shader; both end in
 * CustomCull, which does the work in a fixed order. It first runs the pre-cull message and script
 * callback, then computes the parameters, brings renderer bounds up to date, collects the renderer
 * lists, selects LODs and calls CullScene. User code run on the way may destroy the camera, so the
 * CameraPassMark is asked after each such step before another member is touched.
 */
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPassMark.h"
#include "Runtime/Camera/CameraScriptCallbacks.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Camera/SceneCull.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

// Fills the camera-level values and the nested scene block. The planes must be final before the
// far normal and the layer distances are derived, because planar layer culling reuses the far
// plane's normal with a distance of its own per layer.
void Camera::CalculateCullingParameters(CameraCullingParameters& parameters)
{
    parameters.orthographic = m_Orthographic;
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    parameters.position = cameraToWorld.GetPosition();
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthographicSize = m_OrthographicSize;
    parameters.viewportPixelHeight = GetScreenViewportRect().height;
    parameters.worldToClip = GetWorldToClipMatrix();

    SceneCullingParameters& scene = parameters.scene;
    // Planes 4 and 5 are the near and far planes; the branch below overwrites just these two and
    // keeps the four side planes as extracted.
    std::copy_n(GetWorldToClipPlanes(), 6, scene.cullingPlanes);
    scene.cullingPlaneCount = 6;
    scene.cullingMask = m_CullingMask.m_Bits;
    scene.viewPosition = parameters.position;

    // The far plane's distance without the far clip in it. Adding some other distance to this
    // offset gives a plane parallel to the far one at that depth. The branch below replaces it
    // with the same quantity taken directly from the transform.
    float farPlaneOffset = scene.cullingPlanes[5].distance - m_FarClip;
    if ((m_Flags & kWorldToCameraImplicit) != 0)
    {
        // Exact near and far planes from the transform: the extracted ones
        // lose precision with a large far/near ratio.
        Vector3f forward = cameraToWorld.GetAxisZ();
        const float length = Magnitude(forward);
        // The axis carries the transform's scale, so it is normalised to keep plane distances in
        // world units. An axis collapsed to almost nothing becomes a zero vector instead of being
        // divided by a tiny length.
        forward = length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
        const float along = Dot(forward, parameters.position);
        // The axis points away from the view direction, hence the negated normal on the near
        // plane. With the camera at (0, 0, 10), axis (0, 0, 1), near 0.3 and far 1000, along is
        // 10, the near plane is (0, 0, -1) with distance 9.7, the far plane is (0, 0, 1) with
        // distance 990, and farPlaneOffset is -10.
        scene.cullingPlanes[4] = Plane(-forward, along - m_NearClip);
        scene.cullingPlanes[5] = Plane(forward, m_FarClip - along);
        farPlaneOffset = -along;
    }
    scene.farPlaneNormal = scene.cullingPlanes[5].normal;
    if (m_LayerCullSpherical)
    {
        // Spherical distances are copied as they were set, zeros included. Planar ones are turned
        // into plane distances, with zero replaced by the far clip, so a reader of
        // layerCullDistances has to look at the mode first.
        scene.layerCullMode = kLayerCullSpherical;
        std::copy(m_LayerCullDistances, m_LayerCullDistances + 32, scene.layerCullDistances);
    }
    else
    {
        scene.layerCullMode = kLayerCullPlanar;
        // Four layers at a time, each lane as farPlaneOffset + (distance != 0
        // ? distance : far): the same bits the one-at-a-time sum gives.
        const __m128 offset = _mm_set1_ps(farPlaneOffset);
        const __m128 farClip = _mm_set1_ps(m_FarClip);
        for (int layer = 0; layer < 32; layer += 4)
        {
            // Unaligned loads and stores are used because a plain float array need not start on a
            // 16-byte boundary.
            const __m128 distance = _mm_loadu_ps(m_LayerCullDistances + layer);
            // The compare gives all-ones lanes where the distance is zero, and the and/andnot pair
            // then picks the far clip there and the layer's own distance elsewhere. With offset
            // -10 and far 1000, distances 0, 50, 0, 200 become 990, 40, 990, 190.
            const __m128 unset = _mm_cmpeq_ps(distance, _mm_setzero_ps());
            const __m128 chosen = _mm_or_ps(_mm_and_ps(unset, farClip), _mm_andnot_ps(unset, distance));
            _mm_storeu_ps(scene.layerCullDistances + layer, _mm_add_ps(offset, chosen));
        }
    }
}

// Passes no replacement, so CustomCull falls back to the camera's own replacement shader and tag.
// Without kCullEvenWhenDisabled, an inactive or disabled camera returns before anything is culled.
void Camera::Cull(CullResults& results)
{
    const uint32_t flags = kCullLights | (m_OcclusionCulling ? kCullUseOcclusion : 0u);
    CustomCull(nullptr, -1, flags, results);
}

void Camera::StandaloneCull(Shader* replacementShader, const std::string& replacementTag,
                            CullResults& results)
{
    const uint32_t flags =
        kCullEvenWhenDisabled | kCullLights | (m_OcclusionCulling ? kCullUseOcclusion : 0u);
    // An empty tag becomes -1 and is not looked up. The tag matters only together with a shader:
    // when replacementShader is null, CustomCull ignores it and uses the camera's own pair.
    const int32_t tag = replacementTag.empty() ? -1 : GetShaderTagID(replacementTag.c_str());
    CustomCull(replacementShader, tag, flags, results);
}

namespace
{
// Describes the renderers to cull as pointer and count lists. They point into arrays owned by the
// scene and the camera rather than to copies, so they are taken after renderers and bounds have
// been updated.
void FillSceneInputs(Camera& camera, CullResults& results)
{
    if (RendererScene* scene = GetRendererScenePtr())
    {
        const uint32_t nodeCount = static_cast<uint32_t>(scene->GetNodeCount());
        const uint32_t staticCount = static_cast<uint32_t>(scene->GetStaticNodeCount());
        // Element 0 may be addressed only when there is one, so an empty scene gives null pointers
        // with zero counts.
        const SceneNode* nodes = nodeCount > 0 ? &scene->GetNode(0) : nullptr;
        const AABB* bounds = nodeCount > 0 ? &scene->GetBounds(0) : nullptr;
        // Static nodes come first in the scene's arrays and dynamic ones follow, so one split
        // point serves both lists. With 10 nodes of which 4 are static, the static list is nodes 0
        // to 3 and the dynamic list starts at node 4 with count 6. The unsigned subtraction relies
        // on staticCount not exceeding nodeCount.
        results.inputs[kStaticRenderers] = RendererCullList{bounds, nodes, staticCount};
        results.inputs[kDynamicRenderers] = RendererCullList{
            nodeCount > staticCount ? bounds + staticCount : nullptr,
            nodeCount > staticCount ? nodes + staticCount : nullptr, nodeCount - staticCount};
        IntermediateRenderers& global = scene->GetIntermediateRenderers();
        results.inputs[kSceneIntermediateRenderers] =
            RendererCullList{global.GetBounds(), global.GetNodes(), static_cast<uint32_t>(global.GetCount())};
    }
    IntermediateRenderers& own = camera.GetIntermediateRenderers();
    results.inputs[kCameraIntermediateRenderers] =
        RendererCullList{own.GetBounds(), own.GetNodes(), static_cast<uint32_t>(own.GetCount())};
    results.inputs[kLightmapModuleRenderers] = RendererCullList();
}

// Keeps the renderers outside any LOD group and those in a visible LOD of theirs.
void CullByLODSelection(const SceneNode* nodes, const AABB*, int32_t* indices, uint32_t& count,
                        void* userData)
{
    // The pointer is the one SelectLODs stored in customCullUserData, the first entry of
    // results.lodData.
    const LODSelection& selection = *static_cast<const LODSelection*>(userData);
    // Compacts the index list in place. kept never passes i, so no unread index is overwritten and
    // the order is preserved: if 7 is dropped from 3, 7, 9, the list becomes 3, 9 and count
    // becomes 2.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const SceneNode& node = nodes[indices[i]];
        // Index 0 stands for no group. An index at or past groupCount has no mask to read, so such
        // a node is treated as ungrouped and kept.
        const bool inGroup = node.lodIndex != 0 && node.lodIndex < selection.groupCount;
        if (!inGroup || (selection.masks[node.lodIndex] & node.lodMask) != 0)
            indices[kept++] = indices[i];
    }
    count = kept;
}

// Computes one LOD selection per manager for this camera and installs the LOD filter when there is
// something to filter. It reads results.parameters, so CalculateCullingParameters must have run
// before it.
void SelectLODs(Camera& camera, CullResults& results)
{
    // Cleared before the early return, so selections from an earlier cull do not survive when
    // there is no manager.
    results.lodData.clear();
    LODGroupManager* main = GetLODGroupManagerPtr();
    if (main == nullptr)
        return;
    std::vector<LODGroupManager*>& managers = results.sceneCullScratch.lodManagers;
    managers.clear();
    main->GetManagers(managers);
    const RenderingTime time = GetRenderingTime();
    const CameraCullingParameters& parameters = results.parameters;
    const LODCameraParameters lodCamera{parameters.orthographic, parameters.position, parameters.fieldOfView,
                                        parameters.orthographicSize};
    for (LODGroupManager* manager : managers)
    {
        results.lodData.push_back(
            manager->ComputeForCamera(lodCamera, camera.GetInstanceID(), time.time, time.deltaTime));
        manager->DropStaleCameras(time.time);
    }
    // Group 0 is the no-group slot, so a count of 1 means there are no real groups and the filter
    // would keep everything. The address of the first entry is taken only after the loop, since
    // push_back may move the vector's storage.
    if (!results.lodData.empty() && results.lodData[0].groupCount > 1)
    {
        results.parameters.scene.customCull = &CullByLODSelection;
        results.parameters.scene.customCullUserData = &results.lodData[0];
    }
}
} // namespace

// Shared by both cull entry points. This method sets isValid only at its end, once CullScene has
// returned and the camera still exists; its early returns do not touch that flag.
void Camera::CustomCull(Shader* replacementShader, int32_t replacementTag, uint32_t cullFlags,
                        CullResults& results)
{
    if (m_IsCulling)
    {
        ReportLogMessage("Recursive culling with the same camera is not possible.", 0, "", 0, kLogModeError,
                         GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    // Marked before "OnPreCull": a handler that culls this camera again gets
    // the message above instead of recursing without end.
    CameraPassMark culling(&m_IsCulling, m_InnermostPass);
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessage(kOnPreCull);
    // Handlers of the message may destroy this camera. The local mark can still be asked then,
    // while the camera's members can not, so the method leaves at once.
    if (culling.CameraDestroyed())
        return;
    InvokeCameraScriptCallback(kCameraPreCull, *this);
    if (culling.CameraDestroyed())
        return;
    // Read after the callbacks, because they may switch the camera or its object on or off. The
    // pointer is tested first since GetGameObject returns the object itself.
    const bool active =
        GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() && GetEnabled();
    if (!active && (cullFlags & kCullEvenWhenDisabled) == 0)
        return;

    results.useOcclusionCulling = false; // no scene carries precomputed occlusion data
    // Computed after the pre-cull callbacks so that a camera they move or reconfigure is culled
    // with its new state.
    CalculateCullingParameters(results.parameters);
    results.renderingPath = GetRenderingPath();
    results.isForward = results.renderingPath == kRenderingPathForward;
    results.cullLights = (cullFlags & kCullLights) != 0;

    // Renderers are updated first and pending bounds applied next, so that FillSceneInputs hands
    // out current bounds.
    Renderer::UpdateAllRenderers(false);
    if (RendererScene* scene = GetRendererScenePtr())
        scene->ApplyPendingBoundsUpdates();
    FillSceneInputs(*this, results);
    SelectLODs(*this, results);

    // Shader and tag are always taken as a pair: both from the caller, or both from the camera,
    // where an empty tag again means -1.
    if (replacementShader != nullptr)
    {
        results.replacementShader = replacementShader;
        results.replacementTag = replacementTag;
    }
    else
    {
        results.replacementShader = GetReplacementShader();
        results.replacementTag = m_ReplacementTag.empty() ? -1 : GetShaderTagID(m_ReplacementTag.c_str());
    }
    CullScene(*this, results, culling);
    if (culling.CameraDestroyed())
        return;
    results.isValid = true;
}
