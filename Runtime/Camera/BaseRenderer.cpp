#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/PerDrawOperations.h"
#include "Runtime/Camera/RenderNodeQueue.h"

BaseRenderer::~BaseRenderer()
{
    LeaveCullResults();
}

void BaseRenderer::LeaveCullResults()
{
    if (m_LeftCullResults)
        return;
    m_LeftCullResults = true;
    ForgetDestroyedRenderer(*this);
}

void BaseRenderer::RefreshTransformInfoIfDirty()
{
    if (!IsTransformInfoDirty())
        return;
    UpdateTransformInfo();
    m_TransformDirty = 0;
    m_BoundsDirty = 0;
}

const AABB& BaseRenderer::GetWorldAABB()
{
    RefreshTransformInfoIfDirty();
    return m_WorldAABB;
}

const AABB& BaseRenderer::GetLocalAABB()
{
    RefreshTransformInfoIfDirty();
    return m_LocalAABB;
}

const Matrix4x4f& BaseRenderer::GetWorldMatrix()
{
    RefreshTransformInfoIfDirty();
    return m_WorldMatrix;
}

int32_t BaseRenderer::AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                                      int32_t tag)
{
    return static_cast<int32_t>(queue.AddRenderer(*this, sourceData, callbackData, tag));
}

void BaseRenderer::FillRenderNodeLightmapData(RenderNode& node) const
{
    node.lightmapST = m_LightmapST;
    node.lightmapSTDynamic = m_LightmapSTDynamic;
    node.lightmapIndex = m_LightmapIndex;
    node.lightmapIndexDynamic = m_LightmapIndexDynamic;
    node.reflectionProbeUsage = m_ReflectionProbeUsage;
    // Reflection probes belong to the lighting code; none is found without it.
    node.probeIndices[0] = -1;
    node.probeIndices[1] = -1;
}

const BatchDrawItem* BaseRenderer::RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels)
{
    for (size_t i = 0; i < list.count; ++i)
    {
        const BatchDrawItem& item = list.items[i];
        SetDeviceWorldMatrixAndType(item.worldMatrix, item.transformType);
        item.renderer->Render(item.subMeshIndex, channels);
    }
    return list.items + list.count;
}
