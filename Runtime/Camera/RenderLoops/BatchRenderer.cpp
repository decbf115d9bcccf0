/*
 * Collects consecutive draws that share a pass and a batch key, and draws them together once a
 * draw that doesn't fit arrives or the caller flushes. Add and AddNode go through Begin, which
 * sends waiting shader values and flushes on a change, then they queue the draw or issue it at
 * once. Flush picks between a single draw and a multi-draw. The pass is remembered by address, so
 * it must stay alive until the flush.
 */
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

namespace
{
constexpr size_t kReservedPendingDraws = 128;

// Without build settings, merging counts as off.
bool DynamicBatchingEnabled()
{
    const BuildSettings* settings = GetBuildSettings();
    return settings != nullptr && settings->enableDynamicBatching;
}
} // namespace

BatchRendererStorage::BatchRendererStorage() : m_Properties(new ShaderPropertySheet(kMemRenderer))
{
    m_Pending.reserve(kReservedPendingDraws);
}

BatchRendererStorage::~BatchRendererStorage()
{
    m_Properties->Release(kMemRenderer);
}

// The storage is declared before the sheet pointer and the list reference, so it already exists
// when they are taken from it.
BatchRenderer::BatchRenderer(int32_t owner)
    : m_OwnStorage(std::in_place), m_Properties(&m_OwnStorage->Properties()), m_Device(GetGfxDevice()),
      m_Pending(m_OwnStorage->Pending()), m_Owner(owner)
{
}

BatchRenderer::BatchRenderer(int32_t owner, BatchRendererStorage& borrowed)
    : m_Properties(&borrowed.Properties()), m_Device(GetGfxDevice()), m_Pending(borrowed.Pending()),
      m_Owner(owner)
{
}

// Nothing is flushed here: draws still pending are dropped, so the caller flushes first. Only
// borrowed storage needs emptying, as owned storage goes away with the batcher.
BatchRenderer::~BatchRenderer()
{
    if (!m_OwnStorage)
    {
        m_Properties->Clear(true);
        m_Pending.clear();
    }
}

// Keeps just the name, once however often it is noted. It must be a built-in vector, because its
// index later reads the device's vector table.
void BatchRenderer::NoteBuiltinVectorChanged(FastPropertyName id)
{
    for (size_t i = 0; i < m_ChangedBuiltinCount; ++i)
        if (m_ChangedBuiltins[i] == id)
            return;
    m_ChangedBuiltins[m_ChangedBuiltinCount++] = id;
}

void BatchRenderer::ApplyProperties()
{
    // Read at the draw: the device holds the latest value of each.
    for (size_t i = 0; i < m_ChangedBuiltinCount; ++i)
    {
        const FastPropertyName id = m_ChangedBuiltins[i];
        const float* value = m_Device.GetBuiltinParamValues().vectors[id.BuiltinIndex()];
        m_Properties->SetVector(id, {value[0], value[1], value[2], value[3]});
    }
    // The values are in the sheet now, so a change is sent once and not again with later draws.
    m_ChangedBuiltinCount = 0;
    if (m_Properties->GetPropertyCount() == 0)
        return;
    m_Device.SetShaderPropertiesCopied(*m_Properties);
    m_Properties->Clear(true);
}

void BatchRenderer::Begin(const BindingSlotSet& pass, int32_t batchKey, bool mayBatch)
{
    ApplyProperties();
    // The first call always gets in here because no pass is set yet, so a pending draw implies a
    // valid m_Pass. A draw that can't batch also flushes, which keeps it behind the draws queued
    // before it. With keys 1, 1, 2 the third draw sends out the first two together.
    if (&pass != m_Pass || batchKey != m_BatchKey || !mayBatch)
    {
        Flush();
        m_Pass = &pass;
        m_BatchKey = batchKey;
    }
}

void BatchRenderer::Add(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh,
                        const BindingSlotSet& pass)
{
    const bool mayBatch = renderer.IsBatchable();
    Begin(pass, renderer.GetRendererType(), mayBatch);
    if (!mayBatch)
    {
        m_Device.SetWorldMatrixAndType(node.worldMatrix.GetPtr(), node.transformType);
        renderer.Render(subMesh, pass);
        return;
    }
    // Index -1 marks a draw that has no queue node, which Flush tests for.
    m_Pending.push_back(BatchDrawItem{node.worldMatrix, &renderer, -1, subMesh, node.transformType});
}

// Leaves the pending list alone, so this draw goes ahead of the ones still held back.
void BatchRenderer::RenderNow(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh,
                              const BindingSlotSet& pass)
{
    ApplyProperties();
    m_Device.SetWorldMatrixAndType(node.worldMatrix.GetPtr(), node.transformType);
    renderer.Render(subMesh, pass);
}

void BatchRenderer::DrawNodeAlone(uint32_t nodeIndex, int32_t subMesh, const BindingSlotSet& pass)
{
    const RenderNode& node = m_NodeQueue->GetNode(nodeIndex);
    m_Device.SetWorldMatrixAndType(node.worldMatrix.GetPtr(), node.transformType);
    // The node's own draw function wins over its renderer; a node with neither draws nothing.
    if (node.draw != nullptr)
        node.draw(*m_NodeQueue, nodeIndex, pass, subMesh);
    else if (node.renderer != nullptr)
        node.renderer->Render(subMesh, pass);
}

void BatchRenderer::AddNode(uint32_t nodeIndex, int32_t subMesh, const BindingSlotSet& pass)
{
    const RenderNode& node = m_NodeQueue->GetNode(nodeIndex);
    const bool mayBatch = (node.flags & RenderNode::kBatchable) != 0;
    Begin(pass, node.rendererType, mayBatch);
    if (!mayBatch)
    {
        DrawNodeAlone(nodeIndex, subMesh, pass);
        return;
    }
    m_Pending.push_back(BatchDrawItem{node.worldMatrix, node.renderer, static_cast<int32_t>(nodeIndex),
                                      subMesh, node.transformType});
}

void BatchRenderer::RenderNodeNow(uint32_t nodeIndex, int32_t subMesh, const BindingSlotSet& pass)
{
    ApplyProperties();
    DrawNodeAlone(nodeIndex, subMesh, pass);
}

void BatchRenderer::Flush()
{
    if (m_Pending.empty())
        return;
    const BindingSlotSet& pass = *m_Pass;
    const BatchDrawItem& first = m_Pending.front();
    // A lone draw takes the same route as one that was never held back.
    if (m_Pending.size() == 1)
    {
        if (first.nodeIndex >= 0)
        {
            DrawNodeAlone(static_cast<uint32_t>(first.nodeIndex), first.subMeshIndex, pass);
        }
        else
        {
            m_Device.SetWorldMatrixAndType(first.worldMatrix.GetPtr(), first.transformType);
            first.renderer->Render(first.subMeshIndex, pass);
        }
    }
    else
    {
        const BatchDrawList list{m_Pending.data(), m_Pending.size(), m_MultiDraw && DynamicBatchingEnabled()};
        // The first item decides for the whole list, as Begin let in only draws of one pass and
        // key.
        const RenderNode* node =
            first.nodeIndex >= 0 ? &m_NodeQueue->GetNode(static_cast<uint32_t>(first.nodeIndex)) : nullptr;
        if (node != nullptr && node->drawBatched != nullptr)
            node->drawBatched(*m_NodeQueue, list, pass, true);
        else
            first.renderer->RenderMultiple(list, pass);
    }
    // The list handed out above points into this memory, so it is valid only during the call.
    m_Pending.clear();
}
