/*
 * Draws one queue of objects pass by pass with forward or vertex lighting. Prepare runs the whole
 * job: PrepareObjects picks each object's sub-shader, builds its light set, gathers shadow
 * receivers and lists its passes; the list is then sorted on the job system while Execute renders
 * shadow maps and sets up the camera. Execute waits for the sort before DrawEntries walks the
 * list. The arrays live in the render loop's scratch, and an entry's object index finds both its
 * queue record and its light set, whatever order the sort leaves the entries in.
 */
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/LightmapBinding.h"
#include "Runtime/Camera/RenderLoops/PassOptions.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/RendererProbes.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// These three index a runtime shader's pathSubShader table, where a negative value means that no
// sub-shader serves the path.
constexpr int kForwardRenderPath = 2;
constexpr int kVertexLitRenderPath = 0;
constexpr int kVertexLitLightmappedRenderPath = 1;
constexpr int32_t kForwardLoopOwner = 1;
constexpr int32_t kDirectionalLight = 1;
constexpr uint32_t kSetupRenderActivateTarget = 2;
constexpr int kMaxVertexLitLights = 8;
constexpr float kFadeTolerance = 0.000001f;

// Whether two objects can share one lighting setup. Lights are compared in order, pixel lights
// first and vertex lights after them, so the same lights in another order count as different. The
// probe coefficients are left out because DrawEntries hands them over for every entry. A null set
// equals nothing, not even another null.
bool SameLightSet(const ForwardLightBlock* a, const ForwardLightBlock* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (a->mainLight != b->mainLight || a->pixelLightCount != b->pixelLightCount ||
        a->vertexLightCount != b->vertexLightCount)
        return false;
    const int32_t count = a->pixelLightCount + a->vertexLightCount;
    if (!std::equal(a->GetLights(), a->GetLights() + count, b->GetLights()))
        return false;
    return std::fabs(a->pixelFade - b->pixelFade) <= kFadeTolerance &&
           std::fabs(a->vertexFade - b->vertexFade) <= kFadeTolerance;
}

// What a draw sets up before it draws: two equal states need no new pass.
struct DrawState
{
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int32_t propertiesHash = 0;
    // Carries the mirrored bit next to the sub-shader index, so a mirrored object never shares a
    // state with an unmirrored one; the winding is set only when the state changes.
    uint16_t subShaderWord = 0;
    uint32_t lightmapIndices = 0;
    float lodFade = 0.0f;
    const Shaderform::Pass* pass = nullptr;
    const ForwardLightBlock* lights = nullptr;
    // The pass set up for a receiver draws with the shadow keywords on.
    bool receivesShadows = false;

    // The light sets come last, as they are the only part that walks an array.
    bool operator==(const DrawState& other) const
    {
        return material == other.material && shader == other.shader &&
               propertiesHash == other.propertiesHash && subShaderWord == other.subShaderWord &&
               lightmapIndices == other.lightmapIndices && SameLODFade(lodFade, other.lodFade) &&
               pass == other.pass && receivesShadows == other.receivesShadows &&
               SameLightSet(lights, other.lights);
    }
};

// Zero stands for a renderer without custom properties, so such renderers compare equal.
int32_t CustomPropertiesHash(const BaseRenderer& renderer)
{
    const ShaderPropertySheet* sheet = renderer.GetCustomProperties();
    return sheet != nullptr ? sheet->GetHash() : 0;
}

// An empty list that outlives every loop, so m_Lights has something to point at when the cull
// results carry no lighting.
const VisibleLightList& NoLights()
{
    static const VisibleLightList lights;
    return lights;
}

LightPassContext MakeLightPassContext(GlobalShaderState& context)
{
    const RenderSettings* settings = GetRenderSettings();
    return LightPassContext{context.keywords, *context.properties,
                            settings != nullptr ? static_cast<const Texture*>(settings->GetSpotCookie())
                                                : nullptr};
}
} // namespace

// Decides whether a pass draws for an object. Every required option must be among the quality
// options: 1 required with only 2 available gives 0 and is refused, while 0 required always gets
// through. Vertex modes then need a vertex-lit object of the matching lightmap kind, the additive
// mode needs at least one additional light, and unknown modes never draw.
bool UseForwardPass(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                    bool rgbmLightmaps, bool vertexLit, bool hasAdditionalLights)
{
    if ((requiredOptions & qualityOptions) != requiredOptions)
        return false;
    switch (lightMode)
    {
    case kLightModeAlways:
        return true;
    case kLightModeVertex:
        return vertexLit && !lightmapped;
    case kLightModeVertexLM:
        return vertexLit && lightmapped && !rgbmLightmaps;
    case kLightModeVertexLMRGBM:
        return vertexLit && lightmapped && rgbmLightmaps;
    case kLightModeForwardBase:
        return !vertexLit;
    case kLightModeForwardAdd:
        return !vertexLit && hasAdditionalLights;
    default:
        return false;
    }
}

// Borrows the scratch arrays of the render loop and empties them, which keeps their memory. A
// second loop built on the same context would wipe the first one's lists.
ForwardShaderRenderLoop::ForwardShaderRenderLoop(RenderLoop& context, dynamic_array<RenderObjectData>& queue,
                                                 const ForwardLoopRun& run, GlobalShaderState& passContext)
    : m_Context(context), m_Queue(queue), m_Run(run), m_PassContext(passContext),
      m_Shadows(GetForwardShadowServices()), m_Scratch(context.GetForwardScratch())
{
    m_Scratch.Clear();
}

// Runs one complete pass over the queue with a loop object that lives only for this call. The sort
// job works on the queue and the pass list through raw pointers, so neither may change between its
// start and the wait in Execute.
void ForwardShaderRenderLoop::Prepare(RenderLoop& context, dynamic_array<RenderObjectData>& queue,
                                      const ForwardLoopRun& run, GlobalShaderState& passContext)
{
    ForwardShaderRenderLoop loop(context, queue, run, passContext);
    const Matrix4x4f projection = context.GetCamera().GetProjectionMatrix();
    // In an ordinary projection both of these elements are zero; a tilted near plane makes them
    // non-zero, and shadows are then turned off for the run.
    const bool obliqueNearPlane = projection.Get(2, 0) != 0.0f || projection.Get(2, 1) != 0.0f;
    const bool shadowsPossible = run.opaque && !run.vertexLit && loop.m_Shadows != nullptr &&
                                 loop.m_Shadows->AreShadowsSupported() && !obliqueNearPlane;
    // A vertex-lit run has neither shadow distance nor pixel lights.
    const float shadowDistance = run.vertexLit ? 0.0f : GetShadowQuality().shadowDistance;
    const int32_t pixelLightCount = run.vertexLit ? 0 : GetRenderQuality().pixelLightCount;
    loop.PrepareObjects(shadowsPossible, shadowDistance, pixelLightCount);

    const VisibleLight* mainShadowedLight = loop.RenderShadowMaps(loop.m_MainShadowedLight.light);
    const bool distanceSort = !GetGraphicsCaps().defaultDistanceSortOff;
    JobFence sortFence = StartRenderObjectSort(loop.m_Scratch.passes.data(), loop.m_Scratch.passes.size(),
                                               ForwardPassLess{queue.data(), distanceSort, run.opaque});
    loop.Execute(sortFence, mainShadowedLight);
}

void ForwardShaderRenderLoop::PrepareObjects(bool shadowsPossible, float shadowDistance,
                                             int32_t pixelLightCount)
{
    CullResults& results = *m_Context.GetCullResults();
    CullResultsLighting* lighting = results.lighting;
    m_Lights = lighting != nullptr ? &lighting->lights.visibleLights : &NoLights();
    // The per-node light lists are filled by a job and are read for each object below.
    if (lighting != nullptr)
        CompleteJobFence(lighting->nodeLightsFence);
    // An empty queue (the transparent one, most often) asks the scene nothing.
    if (m_Queue.empty())
        return;

    ForwardLightSettings settings;
    settings.pixelLightLimit = pixelLightCount;
    const LightmapSettings* lightmaps = GetLightmapSettings();
    // Asked once: nothing the objects' setup calls adds or removes probes.
    const bool sceneHasProbeCells = lightmaps != nullptr && lightmaps->HasLightProbeCells();
    const bool sceneHasProbes = lightmaps != nullptr && lightmaps->HasLightProbes();
    const uint8_t sceneFlags = (sceneHasProbeCells ? kForwardLightSceneHasProbeCells : 0) |
                               (sceneHasProbes ? kForwardLightSceneHasProbes : 0);
    if (const RenderSettings* renderSettings = GetRenderSettings())
        settings.ambient = renderSettings->GetAmbientProbe();
    const uint32_t qualityOptions = GetQualityPassOptions();

    m_Scratch.lightSetOffsets.reserve(m_Queue.size());
    // An estimate of four light pointers per object. Larger sets still fit but make the array grow
    // and move, which is why blocks are kept as offsets and not as pointers.
    m_Scratch.lightSets.reserve(m_Queue.size() * (sizeof(ForwardLightBlock) + 4 * sizeof(void*)));
    for (size_t index = 0; index < m_Queue.size(); ++index)
    {
        RenderObjectData& object = m_Queue[index];
        const bool lightmapped = object.IsLightmapped();
        uint8_t flags = sceneFlags | (lightmapped ? kForwardLightObjectLightmapped : 0);
        // Pushed before any test can skip the object, so that offsets and queue share their
        // indices. A skipped object lists no passes, so its 0 is never read.
        m_Scratch.lightSetOffsets.push_back(0);
        if (!IsRecordLive(object))
            continue;

        const Shaderform::RuntimeShader* runtime =
            object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr || runtime->subShaders.empty())
            continue;
        // A sub-shader already chosen is kept. Otherwise the forward one is tried first, unless
        // the run is vertex-lit, and then the vertex-lit one that suits the object's lightmaps.
        // The fallback marks only this object, so both kinds can occur in one run.
        if (object.SubShaderIndex() == RenderObjectData::kSubShaderNotChosen)
        {
            int chosen = m_Run.vertexLit ? -1 : runtime->pathSubShader[kForwardRenderPath];
            if (chosen < 0)
            {
                chosen =
                    runtime
                        ->pathSubShader[lightmapped ? kVertexLitLightmappedRenderPath : kVertexLitRenderPath];
                flags |= kForwardLightVertexLitMode;
            }
            if (chosen < 0)
                continue;
            // Replaces the index but keeps the mirrored bit that shares the word.
            object.subShaderWord =
                static_cast<uint16_t>((object.subShaderWord & RenderObjectData::kMirroredBit) | chosen);
        }
        if (object.SubShaderIndex() >= static_cast<int>(runtime->subShaders.size()))
            continue;
        const Shaderform::SubShader& subShader = *runtime->subShaders[object.SubShaderIndex()];
        const bool vertexLit = (flags & kForwardLightVertexLitMode) != 0;
        // Tells the light set builder that no additive pass exists to draw extra pixel lights.
        if (!vertexLit && !subShader.hasForwardAdd)
            flags |= kForwardLightNoAdditivePass;

        const VisibleNode& node = *object.visibleNode;
        // Pointer subtraction, so the record's node has to be an element of this same cull result.
        const size_t nodeIndex = static_cast<size_t>(&node - results.visibleNodes.data());
        const LightCandidate* candidates = nullptr;
        int32_t candidateCount = 0;
        ForwardLightObject lightObject;
        lightObject.bounds = node.worldAABB;
        lightObject.layer = node.renderer->GetLayer();
        lightObject.skipOffScreenLights = node.lightSetFlag != 0;
        // Offsets hold one more element than there are nodes, and a node's candidates run up to
        // the next node's offset. With offsets 0, 3, 5, node 1 has the 2 entries from 3 on. A node
        // beyond the table gets no candidates.
        if (lighting != nullptr && nodeIndex + 1 < lighting->nodeLights.offsets.size())
        {
            const uint32_t first = lighting->nodeLights.offsets[nodeIndex];
            candidates = lighting->nodeLights.entries.data() + first;
            candidateCount = static_cast<int32_t>(lighting->nodeLights.offsets[nodeIndex + 1] - first);
        }
        if (lightmaps != nullptr)
        {
            lightObject.usesLightProbes =
                RendererUsesLightProbes(*node.renderer, sceneHasProbeCells, sceneHasProbes);
            if (lightObject.usesLightProbes)
                EvaluateRendererLightProbe(*node.renderer, node.worldAABB.m_Center, lightObject.probeSH);
        }
        settings.flags = flags;
        const size_t offset = BuildForwardLightBlock(m_Scratch.lightSets, candidates, candidateCount,
                                                     *m_Lights, lightObject, settings);
        m_Scratch.lightSetOffsets[index] = static_cast<uint32_t>(offset);
        // Valid only until the next block is built, since that may move the array.
        const ForwardLightBlock& lightSet = GetForwardLightBlock(m_Scratch.lightSets, offset);

        // Only objects that receive shadows and lie within shadow range count as receivers. Their
        // bounds decide how much each light's map has to cover.
        if (shadowsPossible && node.renderer->GetReceiveShadows() &&
            m_Context.GetShadowCullData() != nullptr &&
            IsObjectInShadowRange(*m_Context.GetShadowCullData(), node.worldAABB))
        {
            const MinMaxAABB bounds(node.worldAABB);
            if (lightSet.mainLight != nullptr && LightCastsShadows(*lightSet.mainLight))
            {
                // The first receiver in queue order whose main light casts shadows fixes the run's
                // main shadowed light. Objects with another main light add theirs to the other
                // list.
                if (m_MainShadowedLight.light == nullptr)
                    m_MainShadowedLight.light = lightSet.mainLight;
                if (lightSet.mainLight == m_MainShadowedLight.light)
                {
                    m_MainShadowedLight.receiverBounds.Encapsulate(bounds.m_Min);
                    m_MainShadowedLight.receiverBounds.Encapsulate(bounds.m_Max);
                }
                else
                {
                    AddShadowReceiver(shadowDistance, bounds, *lightSet.mainLight,
                                      m_Context.GetWorldToCamera(), m_OtherShadowedLights);
                }
            }
            // Additional lights need a map only if the additive pass can sample one. The main
            // shadowed light is skipped because it has its own entry.
            if (subShader.forwardAddShadows)
                for (int32_t light = 0; light < lightSet.pixelLightCount; ++light)
                {
                    const VisibleLight& pixelLight = *lightSet.GetLights()[light];
                    if (LightCastsShadows(pixelLight) && &pixelLight != m_MainShadowedLight.light)
                        AddShadowReceiver(shadowDistance, bounds, pixelLight, m_Context.GetWorldToCamera(),
                                          m_OtherShadowedLights);
                }
        }

        // Lightmaps encoded as RGBM are never reported by the devices of this platform.
        const bool rgbmLightmaps = false;
        const bool hasAdditionalLights = lightSet.pixelLightCount > 0;
        auto accepted = [&](const Shaderform::Pass& pass)
        {
            return UseForwardPass(
                qualityOptions, pass.needsSoftVegetation != 0 ? kPassOptionSoftVegetation : 0u,
                pass.state.lightMode, lightmapped, rgbmLightmaps, vertexLit, hasAdditionalLights);
        };
        // Counting stops at two, as it only matters whether there is more than one.
        int acceptedCount = 0;
        for (int pass = 0; pass < subShader.passCount && acceptedCount < 2; ++pass)
            acceptedCount += accepted(*subShader.passes[pass]) ? 1 : 0;
        bool first = true;
        for (int pass = 0; pass < subShader.passCount; ++pass)
        {
            Shaderform::Pass& shaderPass = *subShader.passes[pass];
            if (!accepted(shaderPass))
                continue;
            ForwardPassEntry entry;
            entry.pass = &shaderPass;
            entry.objectIndex = static_cast<int32_t>(index);
            // Pass 1 in additive mode (5), not the first of several, gives 1 + 5 * 256 + the
            // multi-pass bit, or 0x02000501.
            entry.flags =
                ForwardPassEntry::MakeFlags(pass, shaderPass.state.lightMode, first, acceptedCount >= 2);
            m_Scratch.passes.push_back(entry);
            // The first pass is the first accepted one, which need not be pass 0.
            first = false;
        }
    }
}

// Renders the shadow maps, prepares the camera's target, draws the sorted entries and puts the
// device state back. The sort goes on while the maps render. Once the camera is gone the remaining
// drawing is skipped, but state is still restored and job data released.
void ForwardShaderRenderLoop::Execute(JobFence& sortFence, const VisibleLight* mainShadowedLight)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoopCamera& camera = m_Context.GetCamera();
    m_CurrentQueue = m_Context.GetFirstRenderQueue();
    ResetShadowKeywords(m_PassContext);
    int savedScissor[4];
    std::memcpy(savedScissor, device.GetScissorRect(), sizeof(savedScissor));
    const bool savedScissorEnabled = device.IsScissorEnabled();
    const bool softShadows = m_Shadows != nullptr && m_Shadows->AreSoftShadowsOn();

    const bool shadowWork = mainShadowedLight != nullptr || !m_OtherShadowedLights.empty();
    if (m_Shadows != nullptr && shadowWork)
    {
        // Must come before the maps: the screen-space collection already reads these values
        // through SetLightShadowParameters.
        m_CameraShadowValues = m_Shadows->SetupShadowFade(camera.GetCamera());
        if (mainShadowedLight != nullptr)
            RenderLightShadowMap(m_MainShadowedLight, softShadows);
        // Entries for which neither a cached map nor job data was obtained have nothing to render.
        for (ShadowedLightEntry& entry : m_OtherShadowedLights)
            if (entry.cachedRecord != nullptr || entry.jobData != nullptr)
                RenderLightShadowMap(entry, softShadows);
        // Rendering the maps changed target and view, so the camera is set up again with its
        // target activated. Without this the objects would not draw into the camera's target.
        camera.SetupRender(m_PassContext, m_Run.loopFlags | kSetupRenderActivateTarget);
        ResetShadowKeywords(m_PassContext);
    }

    SetLightmapDecodeValues(GetLightmapSettings(), m_PassContext);
    device.SetViewMatrix(m_Context.GetWorldToCamera().GetPtr());
    // Only the first loop clears; a later one would wipe what the earlier one drew. It comes after
    // the shadow work, once the camera's target is active again.
    if (m_Run.firstLoop)
        camera.Clear();
    if (const RenderSettings* renderSettings = GetRenderSettings())
        renderSettings->SetupAmbient();
    camera.ExecuteCommandBuffers(m_Run.opaque ? kLoopEventBeforeForwardOpaque : kLoopEventBeforeForwardAlpha,
                                 m_PassContext);
    // The pass list may not be read before this. The wait also stands ahead of the camera test, so
    // the job is finished even if nothing draws.
    CompleteJobFence(sortFence);

    // What the loop calls may destroy its camera: the loop then stops.
    if (!m_Context.IsCameraGone())
        DrawEntries(shadowWork, softShadows);

    ResetShadowKeywords(m_PassContext);
    SetScissorEnabled(savedScissorEnabled, savedScissor, device);
    // Calls the renderables that remain after the last object's queue, or all of them when no
    // object drew.
    if (!m_Context.IsCameraGone())
        CallQueuedRenderables(m_Context.GetEndRenderQueue());
    device.SetViewMatrix(m_Context.GetWorldToCamera().GetPtr());
    if (!m_Context.IsCameraGone())
        camera.ExecuteCommandBuffers(
            m_Run.opaque ? kLoopEventAfterForwardOpaque : kLoopEventAfterForwardAlpha, m_PassContext);
    ReleaseShadowJobs();
}

// Walks the sorted entries, setting up a new pass only when the draw state changes and otherwise
// adding to the current batch. Additive passes are the exception: they draw at once, one time per
// pixel light.
void ForwardShaderRenderLoop::DrawEntries(bool shadowWork, bool softShadows)
{
    GfxDevice& device = GetGfxDevice();
    if (m_Scratch.passes.empty())
    {
        // Nothing draws (an empty transparent queue, most often): the
        // per-draw built-ins still start from the values a run's caches
        // begin with, but no batcher values are built for draws that never
        // come.
        SHPropertyCache::WriteDefaults(device);
        LightmapSTCache::WriteDefaults(device);
        return;
    }
    const ShadowCullData* shadowCullData = m_Context.GetShadowCullData();
    BatchRenderer batcher(kForwardLoopOwner, m_Scratch.batch);
    SHPropertyCache probes(device, batcher);
    LightmapSTCache lightmapST(device, batcher);
    ReflectionProbeCache reflections(device, batcher);
    const ReflectionProbes* probeManager = GetReflectionProbesPtr();
    // Fetched once for the run and handed to each renderer's blend lookup as the default.
    ProbeBlend defaultReflection;
    ClearProbeBlend(defaultReflection);
    if (probeManager != nullptr)
        defaultReflection = probeManager->GetDefaultBlend();
    ProbeBlend reflection;
    // Read again at every bind: a queued renderable called between the draws
    // may load or unload a scene, which rebuilds the lightmap lists.
    const auto bindLightmaps = [&device, this](uint32_t lightmapIndices)
    {
        BindRendererLightmaps(device,
                              MakeLightmapBindingSource(GetLightmapSettings(), GetBuiltinBlackTextureID()),
                              lightmapIndices, m_PassContext);
    };
    LightPassContext lightContext = MakeLightPassContext(m_PassContext);
    // Used for every mode except forward base, so that no probe light left from an earlier draw
    // remains.
    const SHPropertyCache::Coefficients noProbeLight{};
    const RectInt& viewportInt = m_Context.GetViewport();
    const Rectf viewport{static_cast<float>(viewportInt.x), static_cast<float>(viewportInt.y),
                         static_cast<float>(viewportInt.width), static_cast<float>(viewportInt.height)};
    int savedScissor[4];
    std::memcpy(savedScissor, device.GetScissorRect(), sizeof(savedScissor));
    const bool savedScissorEnabled = device.IsScissorEnabled();

    DrawState lastState;
    bool hasLastState = false;
    const BindingSlotSet* lastChannels = nullptr;
    for (const ForwardPassEntry& entry : m_Scratch.passes)
    {
        RenderObjectData& object = m_Queue[entry.objectIndex];
        const VisibleNode& node = *object.visibleNode;
        const ForwardLightBlock& lightSet =
            GetForwardLightBlock(m_Scratch.lightSets, m_Scratch.lightSetOffsets[entry.objectIndex]);
        const int lightMode = entry.LightMode();
        // Renderables that belong between two queues have to draw between their objects. For an
        // object in queue 2450 the end passed is 2451. Pending draws are flushed first, so
        // returning when the camera is gone leaves nothing in the batcher.
        if (object.queue > m_CurrentQueue)
        {
            // What they draw leaves its own per-draw values in the device,
            // which the caches compare with.
            batcher.Flush();
            CallQueuedRenderables(object.queue + 1);
            m_CurrentQueue = object.queue;
            if (m_Context.IsCameraGone())
                return;
        }
        // Asked after the renderables ran: one of them may have destroyed
        // the renderer or its material.
        if (!IsRecordLive(object))
            continue;
        BaseRenderer& renderer = *node.renderer;

        DrawState state;
        state.material = object.material;
        state.shader = object.shader;
        state.propertiesHash = CustomPropertiesHash(renderer);
        state.subShaderWord = object.subShaderWord;
        state.lightmapIndices = object.lightmapIndices;
        state.lodFade = node.lodFade;
        state.pass = entry.pass;
        state.lights = &lightSet;
        // The same test as in PrepareObjects, against this run's having any shadow work at all.
        const bool receivesShadows = shadowWork && renderer.GetReceiveShadows() &&
                                     shadowCullData != nullptr &&
                                     IsObjectInShadowRange(*shadowCullData, node.worldAABB);
        state.receivesShadows = receivesShadows;
        // Statically batched objects are exempt from both reasons to break a batch.
        const bool batchBreak = object.staticBatchID == 0 && (m_Run.batchBreak || entry.IsMultiPass());

        bool setPass = false;
        if (lightMode == kLightModeForwardAdd || !hasLastState || !(state == lastState))
        {
            // Pending draws belong to the old state and must go out before winding, fade or pass
            // change. An additive entry always comes this way, since its lights overwrite one
            // another's values.
            batcher.Flush();
            lastState = state;
            hasLastState = true;
            SetupLODFade(device, m_PassContext, node.lodFade);
            SetMirroredWinding(device, object.IsMirrored());
            setPass = true;
        }
        else if (batchBreak || object.shader->IsBatchingDisabled(node.lodFade))
        {
            // The pass stays in force; only the batch ends, so this object does not join the
            // previous ones.
            batcher.Flush();
        }

        lightmapST.Set(node.lightmapIndices, node.lightmapST, node.lightmapSTDynamic,
                       object.staticBatchID != 0);
        SHPropertyCache::Coefficients coefficients = noProbeLight;
        if (lightMode == kLightModeForwardBase)
            std::copy(lightSet.sh.sh, lightSet.sh.sh + SphericalHarmonicsL2::kCoefficientCount,
                      coefficients.begin());
        probes.Set(coefficients);
        GetRendererProbeBlend(renderer, node.worldAABB, defaultReflection, reflection);
        // Reflection probes are not part of the draw state, so a change in them asks for a new
        // pass here.
        if (reflections.Set(reflection))
            setPass = true;

        if (lightMode == kLightModeForwardAdd)
        {
            // Each light gets its own pass setup and an immediate draw, because the next turn of
            // the loop replaces the light's values.
            for (int32_t index = 0; index < lightSet.pixelLightCount; ++index)
            {
                const VisibleLight& light = *lightSet.GetLights()[index];
                // Only the last light is faded: with three lights the factors are 1, 1 and
                // pixelFade.
                const float fade = index == lightSet.pixelLightCount - 1 ? lightSet.pixelFade : 1.0f;
                SetupForwardAddLight(device, *light.lightData, fade, lightContext);
                const bool directional = light.type == kDirectionalLight;
                // Limits the draw to the part of the screen the light reaches. A directional light
                // reaches all of it, so it neither sets nor restores the scissor.
                if (!directional)
                    SetLightScissorRect(light.screenRect, viewport, false, device);
                bool shadowKeywords = false;
                if (receivesShadows && LightCastsShadows(light))
                    if (const ShadowedLightEntry* shadowed = FindShadowedEntry(light))
                        if (shadowed->shadowTexture != nullptr)
                        {
                            SetLightShadowParameters(light, shadowed->shadowTexture, shadowed->worldToShadow);
                            m_Shadows->SetShadowKeywords(m_PassContext, light.type, LightShadowType(light),
                                                         shadowed->screenSpace, softShadows);
                            shadowKeywords = true;
                        }
                // Applied after the light values and shadow keywords are in place, as it takes the
                // keywords from the pass context.
                const BindingSlotSet* channels = object.material->SetPassWithShader(
                    *entry.pass, m_PassContext, object.shader, entry.PassIndex());
                batcher.PassApplied();
                if (channels != nullptr)
                    batcher.RenderNow(renderer, node, object.subMeshIndex, *channels);
                // Otherwise a following light without a map would draw with this one's shadow
                // keywords.
                if (shadowKeywords)
                    ResetShadowKeywords(m_PassContext);
                if (!directional)
                    SetScissorEnabled(savedScissorEnabled, savedScissor, device);
            }
            // The last state now names this additive pass, so the next entry with another pass
            // differs from it and fetches its own channels.
            continue;
        }

        if (setPass)
        {
            if (lightMode == kLightModeForwardBase)
            {
                SetupForwardBaseLights(device, lightSet, lightContext);
                bindLightmaps(object.lightmapIndices);
                const VisibleLight* main = lightSet.mainLight;
                // The main shadowed light is tried first. An object whose main light is a
                // different one finds its map among the other entries, and without a texture the
                // pass draws unshadowed.
                if (receivesShadows && main != nullptr && main == m_MainShadowedLight.light &&
                    m_MainShadowedLight.shadowTexture != nullptr)
                {
                    SetLightShadowParameters(*main, m_MainShadowedLight.shadowTexture,
                                             m_MainShadowedLight.worldToShadow);
                    m_Shadows->SetShadowKeywords(m_PassContext, main->type, LightShadowType(*main),
                                                 m_MainShadowedLight.screenSpace, softShadows);
                }
                else if (receivesShadows && main != nullptr && LightCastsShadows(*main))
                {
                    const ShadowedLightEntry* shadowed = FindShadowedEntry(*main);
                    if (shadowed != nullptr && shadowed->shadowTexture != nullptr)
                    {
                        SetLightShadowParameters(*main, shadowed->shadowTexture, shadowed->worldToShadow);
                        m_Shadows->SetShadowKeywords(m_PassContext, main->type, LightShadowType(*main),
                                                     shadowed->screenSpace, softShadows);
                    }
                }
            }
            else if (lightMode == kLightModeAlways)
            {
                // Passes of this mode are unlit, so the vertex lights are switched off by setting
                // none.
                SetupVertexLitLights(device, 0, nullptr, m_PassContext.keywords);
                bindLightmaps(object.lightmapIndices);
            }
            else
            {
                // Replaces the last drawn object's world matrix before the vertex lights are
                // handed over.
                device.SetWorldMatrix(Matrix4x4f().GetPtr());
                bindLightmaps(object.lightmapIndices);
                // Vertex lights follow the pixel lights in the set's array. Of ten, the first
                // eight are used.
                SetupVertexLitLights(device, std::min(lightSet.vertexLightCount, kMaxVertexLitLights),
                                     lightSet.GetLights() + lightSet.pixelLightCount, m_PassContext.keywords);
            }
            // The channels are kept for later entries that share this state and set up no pass. A
            // null result means that none of them draws.
            lastChannels = object.material->SetPassWithShader(*entry.pass, m_PassContext, object.shader,
                                                              entry.PassIndex());
            batcher.PassApplied();
        }
        if (lastChannels != nullptr)
            batcher.Add(renderer, node, object.subMeshIndex, *lastChannels);
        // The pass has been applied by now, so the keywords can go; left on, they would leak into
        // the next pass that sets none of its own.
        if (lightMode == kLightModeForwardBase)
            ResetShadowKeywords(m_PassContext);
    }
    // Sends out the last batch while its pass and the per-draw caches are still in place.
    batcher.Flush();
}

// Tells whether the record's renderer, material and shader still exist. The ID lookups are
// repeated only when the live object table's stamp has changed since the record was last found
// alive, which keeps the call cheap enough to make for every entry.
bool ForwardShaderRenderLoop::IsRecordLive(RenderObjectData& object)
{
    const BaseRenderer* renderer = object.visibleNode->renderer;
    if (renderer == nullptr) // destroyed: the cull results forgot it
        return false;
    // Read before the lookups, as the record keeps it.
    const uint64_t stamp = GetLiveObjectTableStamp();
    if (object.foundLiveStamp == stamp)
        return true;
    // Found by their ids: another object may since live where a destroyed
    // one did.
    const bool live = PPtr<Material>(object.materialID).Dereference() == object.material &&
                      PPtr<Shader>(object.shaderID).Dereference() == object.shader;
    // Only success is remembered; a dead record is looked up anew each time.
    if (live)
        object.foundLiveStamp = stamp;
    return live;
}

// Each call starts from the loop's first queue and only the end differs. Callers must check
// afterwards whether the camera is gone.
void ForwardShaderRenderLoop::CallQueuedRenderables(int32_t endQueue)
{
    m_QueuedRenderables.CallUpTo(m_Context.GetFirstRenderQueue(), endQueue, *m_Context.GetCullResults(),
                                 m_PassContext, m_Context.IsCameraGoneFlag());
}
