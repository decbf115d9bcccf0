#include "Runtime/Lines/LineRenderer.h"

#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Lines/LineSerializeTraits.h"
#include "Runtime/Lines/StripRendering.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

LineRenderer::LineRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererLine)
{
}

void LineRenderer::InitializeClass()
{
    RegisterFieldRenameConversion("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
    GetGlobalCallbacks().lineRenderers.Register(&LineRenderer::PrepareBatch);
}

void LineRenderer::CleanupClass()
{
    GetGlobalCallbacks().lineRenderers.Unregister(&LineRenderer::PrepareBatch);
}

void LineRenderer::Reset()
{
    Super::Reset();
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.m_StartColor = ColorRGBA32(kOpaqueWhiteRGBA32);
    m_Parameters.m_EndColor = ColorRGBA32(kOpaqueWhiteRGBA32);
    SetVisibleEnabled(true);
}

void LineRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SetVisibleEnabled(m_Positions.size() > 1);
    if ((mode & 1) == 0)
        SetDirty();
}

void LineRenderer::SetVertexCount(int32_t count)
{
    if (count < 0)
    {
        ReportLogMessage("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!", 0, "", 0,
                         kLogModeError);
        count = 0;
    }
    if (count > kMaxVertexCount)
    {
        const std::string message =
            FormatString("LineRenderer.SetVertexCount: Vertex count %d is above the limit of %d; the line keeps "
                         "its %d points",
                         count, kMaxVertexCount, static_cast<int32_t>(m_Positions.size()));
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    SetInUpdateList(true);
    m_Positions.resize(static_cast<size_t>(count), Vector3f::zero);
    SetVisibleEnabled(count > 1);
    SetDirty();
}

void LineRenderer::SetPosition(int32_t index, const Vector3f& position)
{
    SetInUpdateList(true);
    if (index < 0 || static_cast<size_t>(index) >= m_Positions.size())
        ReportLogMessage("LineRenderer.SetPosition index out of bounds!", 0, "", 0, kLogModeError);
    else
        m_Positions[static_cast<size_t>(index)] = position;
    SetDirty();
}

void LineRenderer::SetUseWorldSpace(bool useWorldSpace)
{
    m_UseWorldSpace = useWorldSpace;
    SetInUpdateList(true);
    SetDirty();
}

void LineRenderer::SetWidth(float startWidth, float endWidth)
{
    m_Parameters.startWidth = startWidth;
    m_Parameters.endWidth = endWidth;
    SetDirty();
}

void LineRenderer::SetColors(ColorRGBA32 startColor, ColorRGBA32 endColor)
{
    m_Parameters.m_StartColor = startColor;
    m_Parameters.m_EndColor = endColor;
}

void LineRenderer::UpdateSceneRegistration()
{
    Renderer::UpdateSceneRegistration();
    if (m_BoundsDirty != 0)
        SetDirty();
}

void LineRenderer::UpdateTransformInfo()
{
    if (m_TransformDirty != 0)
    {
        Transform* transform = GetRenderTransform();
        if (transform != nullptr)
            m_TransformType = static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_WorldMatrix));
        else
        {
            m_WorldMatrix.SetIdentity();
            m_TransformType = 0;
        }
    }
    if (m_BoundsDirty == 0 && m_TransformDirty == 0)
        return;
    // The points' box, without the widths; an empty line's box is inverted.
    MinMaxAABB box;
    for (const Vector3f& point : m_Positions)
        box.Encapsulate(point);
    const AABB points(box);
    if (m_UseWorldSpace)
    {
        m_WorldAABB = points;
        Matrix4x4f worldToLocal;
        InvertMatrix4x4Affine(m_WorldMatrix, worldToLocal);
        TransformAABB(points, worldToLocal, m_LocalAABB);
    }
    else
    {
        m_LocalAABB = points;
        TransformAABB(points, m_WorldMatrix, m_WorldAABB);
    }
}

const StripRendererKind LineRenderer::kStripKind{&LineRenderer::DrawnStrip, &LineRenderer::MakeStripEntry,
                                                 &GlobalCallbacks::lineRenderers};

StripGeometryCache* LineRenderer::DrawnStrip(BaseRenderer& renderer)
{
    LineRenderer& line = static_cast<LineRenderer&>(static_cast<Renderer&>(renderer));
    return line.m_Positions.size() >= 2 ? &line.m_Geometry : nullptr;
}

StripBatchEntry LineRenderer::MakeStripEntry(BaseRenderer& renderer, Camera& camera)
{
    LineRenderer& line = static_cast<LineRenderer&>(static_cast<Renderer&>(renderer));
    StripJobRecord* record = AllocateStripJobRecord(static_cast<int32_t>(line.m_Positions.size()));
    record->transformPoints = !line.m_UseWorldSpace;
    if (record->transformPoints)
        record->localToWorld = line.GetWorldMatrix();
    record->parameters.m_StartColor = line.m_Parameters.m_StartColor;
    record->parameters.m_EndColor = line.m_Parameters.m_EndColor;
    record->parameters.startWidth = line.m_Parameters.startWidth;
    record->parameters.endWidth = line.m_Parameters.endWidth;
    SetStripCamera(record->parameters, camera);
    std::copy(line.m_Positions.begin(), line.m_Positions.end(), record->Points());
    return {record, &line.m_Geometry, 2 * static_cast<uint32_t>(line.m_Positions.size())};
}

void LineRenderer::PrepareBatch(void* renderers, void* count, void* camera)
{
    PrepareStripBatch(kStripKind, renderers, count, camera);
}

void LineRenderer::Render(int32_t, const BindingSlotSet& channels)
{
    RenderStrip(kStripKind, *this, channels);
}

const BatchDrawItem* LineRenderer::RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels)
{
    return RenderStripRun(kStripKind, list, channels);
}

template <class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions");
    transfer.Transfer(m_Parameters, "m_Parameters");
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(LineRenderer)
