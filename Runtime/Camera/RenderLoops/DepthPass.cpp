/*
 * Draws opaque renderers with their shadow caster passes to lay down depth from the camera's view,
 * using either their own shaders or a replacement. Both public overloads turn their input into one
 * source list, which becomes one entry per drawable material slot, is sorted by key and is then
 * drawn in batches. The entries hold indices into the queue owned by RenderPassNodes, so that
 * object has to live until drawing ends. The last function installs this pass and the replacement
 * pass as hooks.
 */
#include "Runtime/Camera/RenderLoops/DepthPass.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DepthPassHooks.h"
#include "Runtime/Camera/PerDrawOperations.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/DepthPassNodes.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/ReplacementPass.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstring>

namespace
{
// Inclusive: a material at queue 2500 is still drawn, one at 2501 is not.
constexpr int kOpaqueQueueEnd = 2500;
constexpr int kShadowsOnly = 3;

// The shadow keywords as for a directional light with hard shadows drawn
// into a depth map, not collected in screen space.
void SetShadowCasterKeywords(ShaderKeywordSet& keywords)
{
    static const char* const kShadowKeywords[] = {
        "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
        "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "SHADOWS_SINGLE_CASCADE"};
    // The caller's keywords may have any of these on. SHADOWS_DEPTH is in the list as well, so
    // enabling it has to come after the loop.
    for (const char* name : kShadowKeywords)
        keywords.Disable(ShaderKeywords::GetIndex(name));
    keywords.Enable(ShaderKeywords::GetIndex("SHADOWS_DEPTH"));
}

// Everything that is set up once per run; a difference in any field ends the batch and applies the
// pass again.
struct DepthDrawState
{
    float lodFade;
    const SharedMaterialData* material;
    const Shader* shader;
    int32_t subShader;
    int32_t customPropertiesHash;
    // The winding is set with the pass.
    bool mirrored;

    bool DrawsAs(const DepthDrawState& other) const
    {
        return SameLODFade(lodFade, other.lodFade) && material == other.material && shader == other.shader &&
               subShader == other.subShader && customPropertiesHash == other.customPropertiesHash &&
               mirrored == other.mirrored;
    }
};

std::vector<RenderPassEntry> CollectEntries(const std::vector<RenderPassSource>& sources,
                                            RenderPassNodes& nodes, Shader* replacement, int32_t tagID)
{
    std::vector<RenderPassEntry> entries;
    entries.reserve(sources.size() / 2);
    for (const RenderPassSource& source : sources)
    {
        BaseRenderer* renderer = source.node->renderer;
        // A source with a material index of 0 or more stands for that one slot, a negative one for
        // all slots of the renderer. Only the latter drops shadows-only renderers; a source that
        // names its slot is taken as it comes.
        const bool oneSlot = source.materialIndex >= 0;
        if (renderer == nullptr || (!oneSlot && renderer->GetCastShadows() == kShadowsOnly))
            continue;
        const int32_t first = oneSlot ? source.materialIndex : 0;
        const int32_t end = oneSlot ? first + 1 : renderer->GetMaterialCount();
        for (int32_t slot = first; slot < end; ++slot)
        {
            Material* material = PPtr<Material>(renderer->GetMaterial(slot)).Dereference();
            if (material == nullptr || material->GetRenderQueue() > kOpaqueQueueEnd)
                continue;
            Shader* shader = material->GetShader();
            if (shader == nullptr)
                continue;
            // The index counts within the replacement's sub-shaders when there is a replacement,
            // and within the material's own shader otherwise. passShader must follow the same
            // choice.
            const int subShader =
                GetReplacementSubshaderIndex(*shader, replacement, tagID, material->GetTag(tagID));
            Shader* passShader = replacement != nullptr ? replacement : shader;
            int passIndex = 0;
            // The negative index is ruled out before it is used for the lookup. The pass index
            // found here is dropped, and DrawEntries looks it up again when it applies the pass.
            if (subShader < 0 || passShader->GetShadowCasterPass(subShader, passIndex) == nullptr)
                continue;
            // Asked for only after the material and pass tests, so a renderer with nothing to draw
            // does not request a node.
            const int32_t node = nodes.NodeFor(*source.node);
            if (node < 0)
                continue;
            const uint32_t key = PackRenderPassKey(subShader, renderer->GetStaticBatchIndex(),
                                                   nodes.ViewDepth(*source.node), material->GetInstanceID());
            entries.push_back(RenderPassEntry{key, node, subShader, passShader, material, slot,
                                              source.node->lodFade, 0, 0});
        }
    }
    return entries;
}

void DrawEntries(const std::vector<RenderPassEntry>& entries, RenderPassNodes& nodes, bool batchBreak,
                 GlobalShaderState& context)
{
    GfxDevice& device = GetGfxDevice();
    RenderNodeQueue& queue = nodes.GetQueue();
    BatchRenderer batcher(0);
    batcher.SetRenderNodeQueue(&queue);
    device.SetViewMatrix(nodes.GetWorldToCamera().GetPtr());
    static const FastPropertyName kLightShadowBias("orvex_LightShadowBias");
    // The device keeps this value between passes. Zeroing it leaves no light's bias in the caster
    // passes, which would otherwise shift the depth away from the surfaces the camera sees.
    memset(device.GetBuiltinParamValues().vectors[kLightShadowBias.BuiltinIndex()], 0, sizeof(float) * 4);
    // A copy, so the caster keywords do not reach the caller's state.
    GlobalShaderState passContext = context;
    SetShadowCasterKeywords(passContext.keywords);

    bool drawing = false;
    DepthDrawState current{};
    const BindingSlotSet* channels = nullptr;
    for (const RenderPassEntry& entry : entries)
    {
        const RenderNode& node = queue.GetNode(static_cast<uint32_t>(entry.nodeIndex));
        const DepthDrawState state{
            entry.lodFade,
            queue.GetMaterial(static_cast<uint32_t>(entry.nodeIndex), entry.materialIndex).shared,
            entry.shader,
            entry.subShader,
            node.customPropertiesHash,
            (node.transformType & 4) != 0};
        // The first entry takes this branch through the drawing flag, so the zeroed state is never
        // compared. Flushing comes first because the queued draws belong to the old fade, winding
        // and pass.
        if (!drawing || !state.DrawsAs(current))
        {
            batcher.Flush();
            drawing = true;
            current = state;
            SetupLODFade(device, passContext, entry.lodFade);
            SetMirroredWinding(device, state.mirrored);
            int passIndex = 0;
            Shaderform::Pass* pass = entry.shader->GetShadowCasterPass(entry.subShader, passIndex);
            // Null channels stay in force for the whole run, so its entries are skipped until the
            // state changes.
            channels = pass != nullptr
                           ? entry.material->SetPassWithShader(*pass, passContext, entry.shader, passIndex)
                           : nullptr;
        }
        else if (batchBreak && node.staticBatchIndex == 0)
            batcher.Flush();
        // With batchBreak, an entry whose static batch index is 0 was preceded by a flush, so it
        // does not join the draws queued before it.
        if (channels != nullptr)
            batcher.AddNode(static_cast<uint32_t>(entry.nodeIndex),
                            queue.GetSubMesh(static_cast<uint32_t>(entry.nodeIndex), entry.materialIndex),
                            *channels);
    }
    // The batcher refers to nodes in the queue by index, so its last draws must go out before the
    // queue is cleaned up.
    batcher.Flush();
    queue.Cleanup();
}

void RenderDepthPassOver(const std::vector<RenderPassSource>& sources, Shader* replacement, int32_t tagID,
                         bool batchBreak, GlobalShaderState& context)
{
    RenderPassNodes nodes(tagID);
    std::vector<RenderPassEntry> entries = CollectEntries(sources, nodes, replacement, tagID);
    // Ascending keys, packed from sub-shader, static batch, view depth and material, decide the
    // draw order. DrawEntries merges only neighbours, so this order also decides how long its runs
    // get.
    SortRenderPassEntries(entries,
                          [](const RenderPassEntry& a, const RenderPassEntry& b) { return a.key < b.key; });
    DrawEntries(entries, nodes, batchBreak, context);
}
} // namespace

void RenderDepthPass(const VisibleNode* nodes, size_t count, Shader* replacement, int32_t tagID,
                     bool batchBreak, GlobalShaderState& context)
{
    RenderDepthPassOver(RenderPassSourcesOf(nodes, count), replacement, tagID, batchBreak, context);
}

void RenderDepthPass(const RenderObjectData* objects, size_t count, Shader* replacement, int32_t tagID,
                     bool batchBreak, GlobalShaderState& context)
{
    RenderDepthPassOver(RenderPassSourcesOf(objects, count), replacement, tagID, batchBreak, context);
}

namespace
{
void DepthPassOverNodes(const dynamic_array<VisibleNode>& nodes, Shader* replacement, int32_t tagID,
                        bool batchBreak, GlobalShaderState& context)
{
    RenderDepthPass(nodes.data(), nodes.size(), replacement, tagID, batchBreak, context);
}

void ReplacementPassOverNodes(const dynamic_array<VisibleNode>& nodes, Shader* shader, const char* tag,
                              GlobalShaderState& context)
{
    // A replacement pass without a shader draws nothing, whereas the depth pass accepts null and
    // falls back to each material's own shader.
    if (shader != nullptr)
        RenderReplacementPass(nodes.data(), nodes.size(), *shader, tag, context);
}
} // namespace

void InstallDepthPassHooks()
{
    // Callers of the hooks reach these passes only after this has run; running it again stores the
    // same two pointers.
    DepthPassHooks& hooks = GetDepthPassHooks();
    hooks.renderDepthPass = &DepthPassOverNodes;
    hooks.renderReplacementPass = &ReplacementPassOverNodes;
}
