/*
 * Draws the given objects with the sub-shaders of one replacement shader instead of their own
 * shaders. Both public overloads turn their input into sources. The sources become one entry per
 * drawable material slot, the entries are sorted, and the sorted entries are drawn pass by pass.
 * Entries name their nodes by index into the queue owned through the pass's nodes object, so that
 * object has to outlive the drawing. The queue is emptied once the last entry is done.
 */
#include "Runtime/Camera/RenderLoops/ReplacementPass.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/PerDrawOperations.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/DepthPassNodes.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

namespace
{
// The order replacement draws go in: the renderers' sorting keys, then the
// packed key, then the secondary sort value, largest first.
bool ReplacementOrder(const RenderPassEntry& a, const RenderPassEntry& b)
{
    // The packed key decides only between equal sorting keys. CollectEntries stores 0 as the
    // secondary value, so entries from there that agree on both keys compare as equal.
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey;
    if (a.key != b.key)
        return a.key < b.key;
    return a.secondarySort > b.secondarySort;
}

// Turns sources into entries, dropping a slot when its renderer, shader, matching sub-shader or
// node is absent. Entries keep the source order until they are sorted.
std::vector<RenderPassEntry> CollectEntries(const std::vector<RenderPassSource>& sources,
                                            RenderPassNodes& nodes, Shader& replacement, int32_t tagID)
{
    std::vector<RenderPassEntry> entries;
    // Only a starting guess: 100 sources reserve room for 25 entries, and the vector grows past
    // that when needed.
    entries.reserve(sources.size() / 4);
    for (const RenderPassSource& source : sources)
    {
        BaseRenderer* renderer = source.node->renderer;
        if (renderer == nullptr)
            continue;
        // A negative index stands for every slot of the renderer. Index 2 gives the range 2 to 3,
        // thus one slot; index -1 on a renderer with three materials gives 0 to 3.
        const bool oneSlot = source.materialIndex >= 0;
        const int32_t first = oneSlot ? source.materialIndex : 0;
        const int32_t end = oneSlot ? first + 1 : renderer->GetMaterialCount();
        for (int32_t slot = first; slot < end; ++slot)
        {
            Material* material = PPtr<Material>(renderer->GetMaterial(slot)).Dereference();
            // Read before the default material steps in, so an empty slot is matched with -1 and
            // not with the default material's own tag value.
            const int32_t tagValue = material != nullptr ? material->GetTag(tagID) : -1;
            if (material == nullptr)
                material = Material::GetDefaultMaterial();
            // The object's own shader takes part in choosing the sub-shader, so a slot without one
            // is skipped. Past this test the material is known to be non-null, which the key below
            // relies on.
            Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            if (shader == nullptr)
                continue;
            const int subShader = GetReplacementSubshaderIndex(*shader, &replacement, tagID, tagValue);
            if (subShader < 0)
                continue;
            // Asked for only after a sub-shader matched, so slots that are left out request no
            // node.
            const int32_t node = nodes.NodeFor(*source.node);
            if (node < 0)
                continue;
            const uint32_t key = PackRenderPassKey(subShader, renderer->GetStaticBatchIndex(),
                                                   nodes.ViewDepth(*source.node), material->GetInstanceID());
            entries.push_back(RenderPassEntry{key, node, subShader, &replacement, material, slot,
                                              source.node->lodFade, renderer->GetSortKey(), 0});
        }
    }
    return entries;
}

// Draws in the order given, so the entries must be sorted already. The view matrix is set once
// because all entries share one camera.
void DrawEntries(const std::vector<RenderPassEntry>& entries, RenderPassNodes& nodes,
                 GlobalShaderState& context)
{
    GfxDevice& device = GetGfxDevice();
    RenderNodeQueue& queue = nodes.GetQueue();
    BatchRenderer batcher(0);
    batcher.SetRenderNodeQueue(&queue);
    device.SetViewMatrix(nodes.GetWorldToCamera().GetPtr());
    for (const RenderPassEntry& entry : entries)
    {
        const RenderNode& node = queue.GetNode(static_cast<uint32_t>(entry.nodeIndex));
        SetupLODFade(device, context, entry.lodFade);
        // Bit 4 of the transform type selects mirrored winding. It is set for each entry, so a
        // mirrored object does not leave its winding to the next one.
        SetMirroredWinding(device, (node.transformType & 4) != 0);
        Shaderform::RuntimeShader* runtime = entry.shader->GetRuntimeShader();
        // The index was chosen while collecting, so it is checked against the runtime shader
        // before it is used. With two sub-shaders, index 2 skips the entry.
        if (runtime == nullptr || entry.subShader >= static_cast<int32_t>(runtime->subShaders.size()))
            continue;
        Shaderform::SubShader& subShader = *runtime->subShaders[static_cast<size_t>(entry.subShader)];
        const int32_t subMesh = queue.GetSubMesh(static_cast<uint32_t>(entry.nodeIndex), entry.materialIndex);
        for (size_t pass = 0; pass < subShader.passes.size(); ++pass)
        {
            // Null channels mean the pass could not be set up; that pass is skipped and the
            // following ones are still tried.
            if (const BindingSlotSet* channels = entry.material->SetPassWithShader(
                    *subShader.passes[pass], context, entry.shader, static_cast<int>(pass)))
                batcher.RenderNodeNow(static_cast<uint32_t>(entry.nodeIndex), subMesh, *channels);
        }
    }
    // Gives back the references the nodes hold, so it must come after the last draw. A later
    // clean-up of the emptied queue has nothing left to release.
    queue.Cleanup();
}

void RenderReplacementPassOver(const std::vector<RenderPassSource>& sources, Shader& shader, const char* tag,
                               GlobalShaderState& context)
{
    // The null test has to come first, as the second test reads the first character. A null and an
    // empty tag both become -1.
    const int32_t tagID = tag != nullptr && tag[0] != '\0' ? GetShaderTagID(tag) : -1;
    RenderPassNodes nodes(tagID);
    std::vector<RenderPassEntry> entries = CollectEntries(sources, nodes, shader, tagID);
    SortRenderPassEntries(entries, &ReplacementOrder);
    DrawEntries(entries, nodes, context);
}
} // namespace

void RenderReplacementPass(const VisibleNode* nodes, size_t count, Shader& shader, const char* tag,
                           GlobalShaderState& context)
{
    RenderReplacementPassOver(RenderPassSourcesOf(nodes, count), shader, tag, context);
}

void RenderReplacementPass(const RenderObjectData* objects, size_t count, Shader& shader, const char* tag,
                           GlobalShaderState& context)
{
    RenderReplacementPassOver(RenderPassSourcesOf(objects, count), shader, tag, context);
}
