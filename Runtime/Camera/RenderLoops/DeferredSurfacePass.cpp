/*
 * Draws surfaces in the given order and keeps runs of objects with equal state in one batch. Each
 * object is first sorted out by sub-shader: without one it goes to the leftovers, or is skipped on
 * a redraw. For the others the per-object lighting values are set, then every pass of the wanted
 * light mode is applied where something changed and the object is added to the batch. The batcher
 * is flushed before the state its queued draws rely on changes. Along the way the bounds of the
 * shadow receivers are gathered for the caller.
 */
#include "Runtime/Camera/RenderLoops/DeferredSurfacePass.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/DeferredStencil.h"
#include "Runtime/Camera/RenderLoops/LightmapBinding.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Lighting/ProbeBlend.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RendererProbes.h"
#include "Runtime/Math/SphericalHarmonicsL2.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"

#include <algorithm>

namespace
{
constexpr int32_t kSurfacePassOwner = 2;

// What two neighbouring objects must share for the second to go on under the state set up for the
// first.
struct SurfaceDrawState
{
    const BaseRenderer* renderer = nullptr;
    const Shader* shader = nullptr;
    int32_t propertiesHash = 0;
    uint16_t subShaderWord = 0;
    uint32_t lightmapIndices = 0;
    float lodFade = 0.0f;

    // Leaves lodFade out: the caller compares it separately through SameLODFade.
    bool SameAs(const SurfaceDrawState& other) const
    {
        return renderer == other.renderer && shader == other.shader &&
               propertiesHash == other.propertiesHash && subShaderWord == other.subShaderWord &&
               lightmapIndices == other.lightmapIndices;
    }
};

void Grow(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

int32_t PropertiesHashOf(const BaseRenderer& renderer)
{
    // Renderers without a sheet all hash to 0, so they can share a batch.
    const ShaderPropertySheet* sheet = renderer.GetCustomProperties();
    return sheet != nullptr ? sheet->GetHash() : 0;
}

// Black probes: the G-buffer must not carry reflections the reflections
// buffer adds again.
ProbeBlend BlackProbeBlend()
{
    ProbeBlend blend;
    ClearProbeBlend(blend);
    for (ProbeBlendEntry& entry : blend.entries)
        entry.textureID = GetBuiltinBlackCubeTextureID();
    blend.blendFactor = 1.0f;
    return blend;
}
// The sub-shader that serves the path for the record, -1 none: the record's
// own choice, else the shader's sub-shader for the path.
int32_t DeferredSubShaderOf(const RenderObjectData& object, int32_t renderPath)
{
    if (object.SubShaderIndex() != RenderObjectData::kSubShaderNotChosen)
        return object.SubShaderIndex();
    const Shaderform::RuntimeShader* runtime =
        object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->pathSubShader[renderPath] : -1;
}
} // namespace

void RenderDeferredSurfaces(RenderLoop& context, const dynamic_array<RenderObjectData>& objects,
                            const dynamic_array<uint32_t>& order, const DeferredLayerMap& layers,
                            const DeferredSurfacePassSettings& settings,
                            dynamic_array<RenderObjectData>& leftover, DeferredSurfacePassResult& result,
                            GlobalShaderState& passContext)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f& worldToCamera = context.GetWorldToCamera();
    DeviceStencilState* stencil = device.CreateStencilState(DeferredStencil::SurfaceState());
    BatchRenderer batcher(kSurfacePassOwner);
    SHPropertyCache probes(device, batcher);
    LightmapSTCache lightmapST(device, batcher);
    ReflectionProbeCache reflections(device, batcher);
    const ReflectionProbes* probeManager = GetReflectionProbesPtr();
    ProbeBlend defaultReflection;
    ClearProbeBlend(defaultReflection);
    if (probeManager != nullptr)
        defaultReflection = probeManager->GetDefaultBlend();
    // Set once, ahead of the loop, which then leaves reflections alone. The result can be dropped
    // because the first object drawn applies its pass in any case.
    if (settings.blackReflections)
        (void)reflections.Set(BlackProbeBlend());
    const LightmapBindingSource lightmaps =
        MakeLightmapBindingSource(GetLightmapSettings(), GetBuiltinBlackTextureID());

    leftover.reserve(objects.size() / 16);
    // Only the flag is reset; receiverBounds grows from whatever the caller passed in.
    result.forwardReceivesShadows = false;
    SurfaceDrawState lastState;
    bool hasLastState = false;
    // No pass index or stencil reference is -1, so the first pass drawn counts as changed.
    int32_t lastPass = -1;
    int32_t lastReference = -1;
    const BindingSlotSet* channels = nullptr;
    for (uint32_t index : order)
    {
        const RenderObjectData& object = objects[index];
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const float viewDepth = object.negativeViewDepth;
        const bool beyond = DeferredStencil::IsBeyondShadowDistance(
            viewDepth, worldToCamera, node.worldAABB.m_Extent, settings.shadowDistance);
        const bool receiver = !beyond && renderer.GetReceiveShadows();
        const int32_t subShader = DeferredSubShaderOf(object, settings.renderPath);
        // The first pass already handed these objects back, so a redraw must not add them to the
        // leftovers again.
        if (subShader < 0 && settings.redraw)
            continue;
        if (subShader < 0)
        {
            // An object left to the forward loop still receives shadows, so its box has to count
            // towards the receiver bounds too.
            if (receiver)
            {
                Grow(result.receiverBounds, node.worldAABB);
                result.forwardReceivesShadows = true;
            }
            leftover.push_back(object);
            continue;
        }

        SurfaceDrawState state;
        state.renderer = &renderer;
        state.shader = object.shader;
        state.propertiesHash = PropertiesHashOf(renderer);
        // Built from the resolved index, since the record's own word may say that no sub-shader
        // was chosen. The mirrored bit is kept because the winding is set only when the state
        // changes.
        state.subShaderWord =
            static_cast<uint16_t>(subShader | (object.subShaderWord & RenderObjectData::kMirroredBit));
        state.lightmapIndices = object.lightmapIndices;
        state.lodFade = node.lodFade;
        // Compares with the object that last set up the state, not with the previous one, so small
        // steps in the fade cannot add up unnoticed over a long run. Leftover objects never reach
        // this point and do not break a run.
        const bool stateChanged =
            !hasLastState || !state.SameAs(lastState) || !SameLODFade(state.lodFade, lastState.lodFade);
        if (stateChanged)
        {
            // Queued draws must go out before the fade and the winding change under them.
            batcher.Flush();
            lastState = state;
            hasLastState = true;
            SetupLODFade(device, passContext, node.lodFade);
            SetMirroredWinding(device, object.IsMirrored());
        }
        lightmapST.Set(node.lightmapIndices, node.lightmapST, node.lightmapSTDynamic,
                       object.staticBatchID != 0);
        SphericalHarmonicsL2 sh{};
        // A lightmapped object skips the probe lookup. Its coefficients stay zero and are still
        // set below, so the values of the object before it do not carry over.
        const bool probeLit =
            !object.IsLightmapped() && EvaluateRendererLightProbe(renderer, node.worldAABB.m_Center, sh);
        SHPropertyCache::Coefficients coefficients{};
        if (probeLit)
            std::copy(sh.sh, sh.sh + SphericalHarmonicsL2::kCoefficientCount, coefficients.begin());
        probes.Set(coefficients);
        // Turns true when the new reflection blend requires the pass to be applied again although
        // the draw state is the same.
        bool reapply = false;
        if (!settings.blackReflections)
        {
            ProbeBlend blend;
            GetRendererProbeBlend(renderer, node.worldAABB, defaultReflection, blend);
            reapply = reflections.Set(blend);
        }

        const bool takesBakedLighting = object.IsLightmapped() || probeLit;
        // With a layer bit of 0 and within the shadow distance, a lightmapped or probe-lit object
        // gets 128, and one with neither gets 128 + 64 = 192.
        const uint8_t reference = DeferredStencil::SurfaceReference(
            takesBakedLighting, beyond, layers.StencilBitOfLayer(renderer.GetLayer()));
        const Shaderform::SubShader& passes = *object.shader->GetRuntimeShader()->subShaders[subShader];
        for (int32_t passIndex = 0; passIndex < static_cast<int32_t>(passes.passes.size()); ++passIndex)
        {
            Shaderform::Pass& pass = *passes.passes[passIndex];
            if (pass.state.lightMode != settings.lightMode)
                continue;
            if (passIndex != lastPass || reference != lastReference)
                batcher.Flush();
            // With two matching passes, 1 and 2, each object applies both: the next object starts
            // at pass 1 while lastPass is 2. Runs therefore span several objects only where one
            // pass matches.
            if (stateChanged || reapply || passIndex != lastPass || reference != lastReference)
            {
                BindRendererLightmaps(device, lightmaps, object.lightmapIndices, passContext);
                channels = object.material->SetPassWithShader(pass, passContext, object.shader, passIndex);
                batcher.PassApplied();
                // Comes after the pass is applied, so that this state and reference are the ones
                // in force for the draws.
                if (!settings.redraw)
                    device.SetStencilState(stencil, reference);
                lastPass = passIndex;
                lastReference = reference;
                reapply = false;
            }
            // Sits inside the pass loop, so an object whose sub-shader has no matching pass adds
            // nothing. A second matching pass grows the bounds by the same box, which changes
            // nothing.
            if (receiver && !settings.redraw)
                Grow(result.receiverBounds, node.worldAABB);
            // The channels may come from an earlier object of the same run. When they are null,
            // the run's objects are left out until a pass is applied again.
            if (channels != nullptr)
                batcher.Add(renderer, node, object.subMeshIndex, *channels);
        }
    }
    // Sends out the last run, which no later state change would flush.
    batcher.Flush();
}
