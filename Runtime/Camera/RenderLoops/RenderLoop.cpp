/*
 * Draws what one camera sees: visible nodes become per-material records in an opaque and a
 * transparent queue, the opaque ones go through the deferred, pre-pass or forward path, and the
 * skybox, the opaque image filters and the transparent objects follow. Code called along the way
 * may give the loop up, so the camera-gone flag is tested between stages and a run scope puts off
 * deletion until the outermost run ends. The cull results are borrowed for the length of one run,
 * and helpers that read them work only inside it.
 */
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/PerDrawOperations.h"
#include "Runtime/Camera/RenderLoops/DeferredShadingRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DepthPass.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/Camera/RenderLoops/ReplacementPass.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Textures/RenderTexture.h"

#include <utility>

namespace
{
constexpr int32_t kEndRenderQueue = 5000;
constexpr uint8_t kShadowsOnlyMode = 3;
// Render flags of the forward loop over a deferred loop's leftovers, and of
// the camera's set-up after a depth pass, keeping or resetting its target.
constexpr uint32_t kLeftoverLoopFlags = 128;
constexpr uint32_t kKeepTargetSetupFlags = 2;
constexpr uint32_t kResetTargetSetupFlags = 18;

// The queue of a material drawn with the sub-shader: its own queue first,
// then the replacement sub-shader's, then its shader's (`shader`, found just
// now).
int32_t RenderQueueOf(const Material& material, const Shader* shader, Shader* replacement, int subShader)
{
    // Also keeps the marker for a sub-shader not chosen from being used as an index below: without
    // a replacement the material answers for itself.
    if (material.GetCustomRenderQueue() >= 0 || replacement == nullptr)
        return material.GetRenderQueueWith(shader);
    const Shaderform::RuntimeShader* runtime = replacement->GetRuntimeShader();
    return runtime != nullptr ? runtime->GetSubShaderQueue(subShader) : 2000;
}
} // namespace

RenderLoop::RenderLoop(std::unique_ptr<RenderLoopCamera> camera)
    : m_Camera(std::move(camera)), m_OpaqueQueue(kMemRenderer), m_TransparentQueue(kMemRenderer)
{
}

RenderLoop::~RenderLoop() = default;

// Counts the runs in progress on a loop, so that one given up in mid-run outlives every frame
// still using it. If it is given up at depth 2, the inner scope brings the count to 1 and leaves
// it, and the outer one reaches 0 and deletes it. Nothing may touch the loop after its outermost
// scope has ended.
class RenderLoop::RunScope
{
public:
    explicit RunScope(RenderLoop& loop) : m_Loop(loop) { ++m_Loop.m_RunDepth; }
    ~RunScope()
    {
        if (--m_Loop.m_RunDepth == 0 && m_Loop.m_CameraGone)
            delete &m_Loop;
    }
    // A copy would lower the count a second time for a single run.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RenderLoop& m_Loop;
};

// Takes ownership: an idle loop is deleted at once, a running one is marked and deleted by its
// last RunScope. Either way the caller must not use the pointer again.
void RenderLoop::GiveUp(RenderLoop* loop)
{
    if (loop == nullptr)
        return;
    if (loop->m_RunDepth == 0)
    {
        delete loop;
        return;
    }
    loop->m_CameraGone = true;
}

void RenderLoop::Begin(bool queuedRenderablesOff, bool hasReplacement)
{
    // The camera is read once per run, so all objects are sorted against the same view.
    m_WorldToCamera = m_Camera->GetWorldToCameraMatrix();
    m_CameraPosition = m_Camera->GetPosition();
    m_Viewport = m_Camera->GetViewport();
    m_Orthographic = m_Camera->IsOrthographic();
    m_QueuedRenderablesOff = queuedRenderablesOff;
    m_HasReplacementShader = hasReplacement;
    m_OpaqueQueue.clear();
    m_TransparentQueue.clear();
    // The slots are only forgotten here; handing their textures back to the pool is the work of
    // ReleaseTemporaries.
    for (RenderTexture*& slot : m_Slots)
        slot = nullptr;
}

void RenderLoop::AddObjects(const CullResults& results, uint32_t nodeIndex)
{
    const VisibleNode& node = results.visibleNodes[nodeIndex];
    BaseRenderer& renderer = *node.renderer;
    const Vector3f center = node.worldAABB.m_Center;
    const float viewZ = m_WorldToCamera.MultiplyPoint3(center).z;
    const Vector3f toCenter = center - m_CameraPosition;
    // In perspective the negated squared distance orders objects as the distance would, without a
    // square root: an offset of (3, 0, 4) gives -25 and a nearer (0, 0, 2) gives -4.
    const float sortDistance = m_Orthographic ? viewZ : -Dot(toCenter, toCenter);
    const uint16_t mirrored = (node.transformType & 4) != 0 ? RenderObjectData::kMirroredBit : 0;
    Shader* replacement = results.replacementShader;
    // Read before the lookups: what they find is live under this stamp.
    const uint64_t stamp = GetLiveObjectTableStamp();

    // One record per material slot, so a renderer with three materials can land in both queues.
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Material* material = PPtr<Material>(renderer.GetMaterial(slot)).Dereference();
        // Only what was found by its own id is known to be what the id names.
        bool foundByID = material != nullptr;
        if (material == nullptr)
            material = Material::GetDefaultMaterial();
        // With neither the slot's own material nor a default one, the slot is not drawn.
        if (material == nullptr)
            continue;
        Shader* shader = material->GetShaderReference().Dereference();
        if (shader == nullptr)
        {
            // The shader now comes from the material's fallback and not from its reference, so the
            // record must not claim a lookup by id.
            foundByID = false;
            shader = material->GetShader();
        }
        uint16_t subShader = RenderObjectData::kSubShaderNotChosen;
        if (replacement != nullptr)
        {
            const int found = GetReplacementSubshaderIndex(*shader, replacement, results.replacementTag,
                                                           material->GetTag(results.replacementTag));
            // Under a replacement shader, a slot with no matching sub-shader is left out
            // altogether.
            if (found < 0)
                continue;
            subShader = static_cast<uint16_t>(found);
        }
        RenderObjectData record;
        record.material = material;
        record.materialID = material->GetInstanceID();
        record.queue = static_cast<int16_t>(RenderQueueOf(*material, shader, replacement, subShader));
        record.subMeshIndex = static_cast<uint16_t>(renderer.GetSubsetIndex(slot));
        // One word carries both the sub-shader index and the mirrored flag, so readers must mask
        // the flag off before using the index.
        record.subShaderWord = static_cast<uint16_t>(subShader | mirrored);
        record.materialIndex = static_cast<uint16_t>(slot);
        record.lightmapIndices = node.lightmapIndices;
        record.staticBatchID = static_cast<uint32_t>(renderer.GetStaticBatchIndex());
        record.sortDistance = sortDistance;
        record.negativeViewDepth = -viewZ;
        // Points into the cull results' node list, so the queues are valid only while that list
        // stays in place.
        record.visibleNode = &node;
        record.shader = replacement != nullptr ? replacement : shader;
        record.shaderID = record.shader != nullptr ? record.shader->GetInstanceID() : 0;
        record.sortingKey = renderer.GetSortKey();
        // Stamped only when material and shader were both found by their own ids. With a
        // replacement the recorded shader is not the one looked up, so the stamp would vouch for
        // the wrong object.
        if (foundByID && replacement == nullptr)
            record.foundLiveStamp = stamp;
        (record.queue > kLastOpaqueRenderQueue ? m_TransparentQueue : m_OpaqueQueue).push_back(record);
    }
}

void RenderLoop::BuildQueues(const CullResults& results)
{
    for (uint32_t index = 0; index < results.visibleNodes.size(); ++index)
    {
        // A renderer destroyed since the cull has left its node.
        const BaseRenderer* renderer = results.visibleNodes[index].renderer;
        // Renderers that exist only to cast shadows get no records, as they are not drawn in the
        // camera's view.
        if (renderer != nullptr && renderer->GetCastShadows() != kShadowsOnlyMode)
            AddObjects(results, index);
    }
}

void RenderLoop::Render(int32_t renderingPath, CullResults& results, ShadowMapCache* shadowMaps,
                        bool queuedRenderablesOff, GlobalShaderState& context)
{
    // Declared first so that it is destroyed last; its destructor may delete this loop.
    RunScope running(*this);
    DrawQueues(renderingPath, results, shadowMaps, queuedRenderablesOff, context);
}

void RenderLoop::DrawQueues(int32_t renderingPath, CullResults& results, ShadowMapCache* shadowMaps,
                            bool queuedRenderablesOff, GlobalShaderState& context)
{
    // A run started on a loop that was already given up draws nothing.
    if (m_CameraGone)
        return;
    m_CullResults = &results;
    m_ShadowCullData = results.lighting != nullptr ? &results.lighting->lights.shadowCullData : nullptr;
    m_ShadowMapCache = shadowMaps;
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    // Must precede BuildQueues, which adds to the queues emptied here and sorts by the camera
    // values read here.
    Begin(queuedRenderablesOff, results.replacementShader != nullptr);
    BuildQueues(results);
    device.SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace);

    m_FirstRenderQueue = 0;
    // The end is one past the last opaque queue, and the transparent stage starts at that same
    // value, so the two ranges meet without gap or overlap.
    m_EndRenderQueue = kLastOpaqueRenderQueue + 1;
    DeferredLoopOutput deferred;
    if (renderingPath == kRenderingPathDeferredShading)
    {
        RenderDeferredShading(*this, m_OpaqueQueue, deferred, context);
        // The path may have run code that gave the camera up, so each later stage asks again
        // before it uses the camera.
        if (!m_CameraGone)
            RenderLeftoverForward(renderingPath, deferred, context);
    }
    else if (renderingPath == kRenderingPathDeferredLighting)
    {
        RenderLightPrePass(*this, m_OpaqueQueue, deferred, context);
        if (!m_CameraGone)
            RenderLeftoverForward(renderingPath, deferred, context);
    }
    else
    {
        ForwardLoopRun opaque;
        opaque.opaque = true;
        opaque.firstLoop = true;
        opaque.vertexLit = renderingPath == kRenderingPathVertexLit;
        ForwardShaderRenderLoop::Prepare(*this, m_OpaqueQueue, opaque, context);
    }

    if (!m_CameraGone)
        m_Camera->RenderSkybox();
    if (!m_CameraGone)
        RunImageFilterStage(m_Camera->GetTargetTexture(), true, context);

    ForwardLoopRun transparent;
    transparent.vertexLit = renderingPath == kRenderingPathVertexLit;
    m_FirstRenderQueue = kLastOpaqueRenderQueue + 1;
    m_EndRenderQueue = kEndRenderQueue;
    if (!m_CameraGone)
        ForwardShaderRenderLoop::Prepare(*this, m_TransparentQueue, transparent, context);
    if (!m_CameraGone)
        RenderDepthTexturesAfterLoop(deferred, m_TransparentQueue, false, false, context);

    // Reached even when the camera went away in mid-run. The members can still be written, because
    // the scope in Render holds back the deletion, and clearing them leaves no pointers to results
    // the caller owns.
    m_CullResults = nullptr;
    m_ShadowCullData = nullptr;
    m_ShadowMapCache = nullptr;
    device.SetWireframe(wireframe);
}

void RenderLoop::RenderLeftoverForward(int32_t renderingPath, DeferredLoopOutput& deferred,
                                       GlobalShaderState& context)
{
    if (deferred.leftover.empty())
        return;
    // The deferred lights draw no fog, so the objects drawn beside them
    // must not either.
    RenderSettings* settings = renderingPath == kRenderingPathDeferredShading ? GetRenderSettings() : nullptr;
    // Fog is switched off only if it was on, and only on the deferred shading path; on the other
    // path the settings stay null and fog is left alone.
    const bool fog = settings != nullptr && settings->m_Fog;
    if (fog)
        settings->SetUseFog(false);
    ForwardLoopRun run;
    run.opaque = true;
    run.batchBreak = true;
    run.loopFlags = kLeftoverLoopFlags;
    ForwardShaderRenderLoop::Prepare(*this, deferred.leftover, run, context);
    if (!m_CameraGone)
        RenderDepthTexturesAfterLoop(deferred, deferred.leftover, true, true, context);
    // Drawing may have replaced the render settings, so the old pointer is compared with the
    // current one before it is used. Fog comes back even if the camera is gone.
    if (fog && GetRenderSettings() == settings)
        settings->SetUseFog(true);
}

void RenderLoop::RenderDepthTexturesAfterLoop(const DeferredLoopOutput& deferred,
                                              const dynamic_array<RenderObjectData>& objects, bool leftover,
                                              bool keepTarget, GlobalShaderState& context)
{
    RenderTexture* depthTexture = deferred.depthTexture;
    if (depthTexture == nullptr || objects.empty())
        return;
    // Bit 1 of the mode asks for the depth texture, bit 2 for depth and normals; a mode of 3 asks
    // for both.
    const uint32_t depthMode = m_Camera->GetDepthTextureMode();
    const uint32_t setupFlags = keepTarget ? kKeepTargetSetupFlags : kResetTargetSetupFlags;
    // The depth the deferred surfaces drew into.
    RenderTexture* target = m_Camera->GetCurrentTargetTexture();
    RenderSurfaceBase* targetDepth =
        target != nullptr ? target->GetDepthSurface() : GetGfxDevice().GetBackBufferDepthSurface();
    // Leftover objects skip this step and go on to the depth-normals part. It also needs the depth
    // texture format to be supported.
    if (!leftover && GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] && (depthMode & 1) != 0)
    {
        // A depth texture flagged as made becomes the target itself. Otherwise its colour surface
        // is drawn to, paired with the depth surface of the camera's current target.
        if (deferred.depthTextureMade)
        {
            RenderTexture::SetActive(depthTexture, 0, -1, 0);
        }
        else
        {
            RenderSurfaceBase* colors[1] = {depthTexture->GetColorSurface()};
            RenderTexture::SetActiveMRT(1, colors, targetDepth, &depthTexture, 0, -1, 0);
        }
        // Reads the cull results, so it has to run before DrawQueues clears that pointer.
        RenderDepthPass(objects.data(), objects.size(), m_CullResults->replacementShader,
                        m_CullResults->replacementTag, false, context);
        // The pass changed the active target, so the camera's set-up is applied again before
        // anything else draws.
        m_Camera->SetupRender(context, setupFlags);
    }
    RenderTexture* depthNormals = deferred.depthNormalsTexture;
    ScriptMapper* mapper = GetScriptMapper();
    // The shader is looked up only when the texture exists and the mode asks for it; if one of
    // these is missing, the function ends below.
    Shader* depthNormalsShader = depthNormals != nullptr && (depthMode & 2) != 0 && mapper != nullptr
                                     ? mapper->FindShader("Hidden/Camera-DepthNormalTexture")
                                     : nullptr;
    if (depthNormalsShader == nullptr)
        return;
    RenderSurfaceBase* colors[1] = {depthNormals->GetColorSurface()};
    RenderTexture::SetActiveMRT(1, colors, targetDepth, &depthNormals, 0, -1, 0);
    RenderReplacementPass(objects.data(), objects.size(), *depthNormalsShader, "RenderType", context);
    m_Camera->SetupRender(context, setupFlags);
}

void RenderLoop::RenderImageFilterStage(RenderTexture* target, bool opaqueStage, GlobalShaderState& context)
{
    // An entry of its own from outside Render, so it needs its own scope. DrawQueues calls
    // RunImageFilterStage directly, being covered by the scope in Render.
    RunScope running(*this);
    RunImageFilterStage(target, opaqueStage, context);
}

void RenderLoop::RunImageFilterStage(RenderTexture* target, bool opaqueStage, GlobalShaderState& context)
{
    // Either command buffers or filters may give the loop up, hence a test before each of the
    // three steps. Once the camera is gone, the remaining steps are dropped.
    if (m_CameraGone)
        return;
    m_Camera->ExecuteCommandBuffers(
        opaqueStage ? kLoopEventBeforeImageEffectsOpaque : kLoopEventBeforeImageEffects, context);
    if (m_CameraGone)
        return;
    m_Camera->RenderImageFilters(target, opaqueStage);
    if (m_CameraGone)
        return;
    m_Camera->ExecuteCommandBuffers(
        opaqueStage ? kLoopEventAfterImageEffectsOpaque : kLoopEventAfterImageEffects, context);
}

void RenderLoop::ReleaseTemporaries()
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    for (RenderTexture*& slot : m_Slots)
    {
        // Without a pool the pointer is simply dropped. Every slot ends up null, so a second call
        // releases nothing twice.
        if (slot != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(slot);
        slot = nullptr;
    }
}

void RenderLoop::SetSlotTexture(int slot, RenderTexture* texture)
{
    // An index out of range is ignored. A texture already in the slot is overwritten without being
    // released.
    if (slot >= 0 && slot < kSlotCount)
        m_Slots[slot] = texture;
}

RenderTexture* RenderLoop::GetSlotTexture(int slot) const
{
    // This slot is answered with whatever texture is active at the time of the call, not from the
    // array.
    if (slot == kActiveColorSlot)
        return RenderTexture::GetActive(0);
    return slot >= 0 && slot < kSlotCount ? m_Slots[slot] : nullptr;
}
