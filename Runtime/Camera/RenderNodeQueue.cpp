/*
 * Copies what renderers contribute to a cull into nodes, with the per-slot materials and sub-mesh
 * indices packed into one byte buffer. Adding a renderer reserves its two arrays, fills them and
 * takes references on material data and custom properties. Readers reach the arrays through a node
 * index and a slot. Clean-up gives the references back before it drops the nodes and the bytes.
 */
#include "Runtime/Camera/RenderNodeQueue.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// The label of the shared data the nodes take references on.
void ReleaseMaterialData(SharedMaterialData* shared)
{
    // Null when a slot had no material and there was no default material either.
    if (shared != nullptr)
        shared->Release(kMemMaterial);
}
} // namespace

size_t RenderNodeQueue::AllocateBytes(size_t size)
{
    // Records of any type follow each other, so each starts aligned for any.
    constexpr size_t kAlignment = alignof(std::max_align_t);
    // Rounds up to the next multiple of the alignment, which must be a power of two for the mask
    // to work. With an alignment of 16, a buffer of 20 bytes gives offset 32.
    const size_t offset = (m_Bytes.size() + kAlignment - 1) & ~(kAlignment - 1);
    const size_t needed = offset + size;
    // Growth at least doubles the capacity to keep reallocations rare: from 64 bytes, a need of 72
    // reserves 128. Pointers into the buffer are invalid afterwards.
    if (needed > m_Bytes.capacity())
        m_Bytes.reserve(std::max(2 * m_Bytes.capacity(), needed));
    m_Bytes.resize(needed);
    return offset;
}

uint32_t RenderNodeQueue::AddRenderer(BaseRenderer& renderer, int32_t sourceData, int32_t callbackData,
                                      int32_t tag)
{
    RenderNode node;
    node.sourceData = sourceData;
    node.callbackData = callbackData;
    node.worldMatrix = renderer.GetWorldMatrix();
    node.worldAABB = renderer.GetWorldAABB();
    node.transformType = renderer.GetTransformType();
    node.materialCount = renderer.GetMaterialCount();
    node.rendererType = renderer.GetRendererType();
    node.renderer = &renderer;
    node.flags = static_cast<uint8_t>((renderer.IsBatchable() ? RenderNode::kBatchable : 0) |
                                      (renderer.GetCastShadows() == 2 ? RenderNode::kShadowsOnly : 0) |
                                      (renderer.GetReceiveShadows() ? RenderNode::kReceiveShadows : 0));
    renderer.FillRenderNodeLightmapData(node);

    // A negative count is treated as no slots; both arrays are then empty and the loop does not
    // run.
    const size_t count = static_cast<size_t>(std::max(node.materialCount, 0));
    node.materialsOffset = AllocateBytes(count * sizeof(RenderNodeMaterial));
    node.subMeshesOffset = AllocateBytes(count * sizeof(int32_t));
    for (size_t slot = 0; slot < count; ++slot)
    {
        Material* material = PPtr<Material>(renderer.GetMaterial(static_cast<int32_t>(slot))).Dereference();
        RenderNodeMaterial entry{nullptr, -1};
        if (material != nullptr)
        {
            entry.shared = material->AcquireSharedMaterialData();
            entry.tagValue = material->GetTag(tag);
        }
        else if (Material* fallback = Material::GetDefaultMaterial())
        {
            // The tag value stays -1 here, so the slot draws with the default material but does
            // not take on its tag.
            entry.shared = fallback->AcquireSharedMaterialData();
        }
        const int32_t subMesh = renderer.GetSubsetIndex(static_cast<int32_t>(slot));
        memcpy(BytesAt(node.materialsOffset + slot * sizeof(RenderNodeMaterial)), &entry, sizeof(entry));
        memcpy(BytesAt(node.subMeshesOffset + slot * sizeof(int32_t)), &subMesh, sizeof(subMesh));
    }
    if (ShaderPropertySheet* properties = renderer.GetCustomProperties())
    {
        // The node keeps a plain pointer, so this reference keeps the sheet alive until Cleanup
        // releases it.
        properties->AddRef();
        node.customProperties = properties;
        node.customPropertiesHash = properties->GetHash();
    }
    m_Nodes.push_back(node);
    return static_cast<uint32_t>(m_Nodes.size() - 1);
}

// The reference points into the byte buffer and is good only until the next allocation or
// clean-up. Neither node nor slot is checked; the slot must be below the node's material count.
const RenderNodeMaterial& RenderNodeQueue::GetMaterial(uint32_t node, int32_t slot) const
{
    return *reinterpret_cast<const RenderNodeMaterial*>(
        BytesAt(m_Nodes[node].materialsOffset + static_cast<size_t>(slot) * sizeof(RenderNodeMaterial)));
}

int32_t RenderNodeQueue::GetSubMesh(uint32_t node, int32_t slot) const
{
    int32_t subMesh;
    memcpy(&subMesh, BytesAt(m_Nodes[node].subMeshesOffset + static_cast<size_t>(slot) * sizeof(int32_t)),
           sizeof(subMesh));
    return subMesh;
}

void RenderNodeQueue::Cleanup()
{
    for (uint32_t index = 0; index < m_Nodes.size(); ++index)
    {
        RenderNode& node = m_Nodes[index];
        // Runs while the node's references and bytes are still in place, so the callback can read
        // them. It must not add nodes, as that could move the node used below.
        if (node.cleanup != nullptr)
            node.cleanup(*this, index);
        if (node.customProperties != nullptr)
            node.customProperties->Release(kMemRenderer);
        for (int32_t slot = 0; slot < node.materialCount; ++slot)
            ReleaseMaterialData(GetMaterial(index, slot).shared);
    }
    // With the nodes gone, a second call, such as the destructor's, releases nothing twice.
    m_Nodes.clear();
    m_Nodes.shrink_to_fit();
    m_Bytes.clear();
    m_Bytes.shrink_to_fit();
}
