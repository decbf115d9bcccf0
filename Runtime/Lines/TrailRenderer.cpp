/*
 * Keeps a ring of timed positions of a moving object and shows them as a strip. Transform messages
 * just raise flags; the scene update then expires old points, records the position if it is far
 * enough from the last one and widens the world bounds. At culling or drawing time the shared
 * strip code calls back here for the cache and for a job record copied from the ring. The live
 * points lie in time order from m_Oldest to m_Newest, and expiry relies on that.
 */
#include "Runtime/Lines/TrailRenderer.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Lines/StripRendering.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <vector>

TrailRenderer::TrailRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererTrail)
{
}

void TrailRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::TrailRenderer, kOnTransformChanged,
                           &ForwardMessage<TrailRenderer, &TrailRenderer::OnTransformChanged>, kMessageDataInt);
    GetGlobalCallbacks().trailRenderers.Register(&TrailRenderer::PrepareBatch);
}

void TrailRenderer::CleanupClass()
{
    GetGlobalCallbacks().trailRenderers.Unregister(&TrailRenderer::PrepareBatch);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    for (int key = 0; key < 4; ++key)
        m_Colors.keys[key] = ColorRGBA32(255, 255, 255, 255);
    m_Colors.keys[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0f;
    m_Moved = true;
    m_MinVertexDistance = 0.1f;
    // Swapping with an empty vector gives the memory back, which clear() need not do. m_Oldest can
    // keep its value: with no slots, the next Record takes the growing path and sets it to 0.
    std::vector<Point>().swap(m_Points);
    m_Newest = 0;
    m_Count = 0;
}

void TrailRenderer::SetWidths(float startWidth, float endWidth)
{
    m_Parameters.startWidth = startWidth;
    m_Parameters.endWidth = endWidth;
}

void TrailRenderer::OnTransformChanged(MessageData&)
{
    SetTransformDirty();
    m_Moved = true;
}

void TrailRenderer::Expire(float now)
{
    const int32_t capacity = static_cast<int32_t>(m_Points.size());
    // Times rise from oldest to newest, so the first point young enough ends the loop. With m_Time
    // 5, a point recorded at 2 is kept at 7 and goes just after. A ring without slots has count 0,
    // so the modulo by zero is not reached.
    while (m_Count > 0 && now > m_Time + m_Points[static_cast<size_t>(m_Oldest)].time)
    {
        m_Oldest = (m_Oldest + 1) % capacity;
        --m_Count;
    }
}

void TrailRenderer::Record(const Vector3f& position, float now)
{
    const int32_t capacity = static_cast<int32_t>(m_Points.size());
    // With 3 full slots and m_Oldest 1, slots 1, 2, 0 move to 0, 1, 2 and the new point goes to
    // slot 3. A ring without slots also comes here, as 0 equals 0, and gets its first one.
    if (m_Count == capacity)
    {
        // Unwrap the full ring oldest first, so the new slot goes at the end.
        std::vector<Point> ordered(static_cast<size_t>(m_Count));
        for (int32_t i = 0; i < m_Count; ++i)
            ordered[static_cast<size_t>(i)] = m_Points[static_cast<size_t>((m_Oldest + i) % capacity)];
        m_Points.resize(m_Points.size() + 1);
        std::copy(ordered.begin(), ordered.end(), m_Points.begin());
        m_Oldest = 0;
        m_Newest = m_Count;
    }
    else
    {
        m_Newest = (m_Newest + 1) % capacity;
    }
    ++m_Count;
    m_Points[static_cast<size_t>(m_Newest)] = {position, now};
}

void TrailRenderer::UpdateSceneRegistration()
{
    Renderer::UpdateSceneRegistration();
    const float now = static_cast<float>(GetRenderingTime().time);
    // Expiry runs before recording, so a slot it gives up can be reused instead of growing the
    // ring.
    Expire(now);
    if (m_Moved)
    {
        Transform* transform = GetGameObject().QueryComponent<Transform>();
        const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
        // The empty test comes first because m_Newest may have no slot yet. Distance is measured
        // from the last recorded point, so slow moves add up: with a minimum of 0.1, steps of 0.04
        // in one direction record on the third.
        if (m_Count == 0 ||
            SqrMagnitude(m_Points[static_cast<size_t>(m_Newest)].position - position) >
                m_MinVertexDistance * m_MinVertexDistance)
            Record(position, now);
        // Half the wider end in every direction: widths 1 and 3 give 1.5. The box only grows here;
        // expired points take nothing off it.
        const float halfWidth = std::max(m_Parameters.startWidth, m_Parameters.endWidth) * 0.5f;
        const Vector3f reach(halfWidth, halfWidth, halfWidth);
        const Vector3f& newest = m_Points[static_cast<size_t>(m_Newest)].position;
        m_BoundsMin = Min(m_BoundsMin, newest - reach);
        m_BoundsMax = Max(m_BoundsMax, newest + reach);
        SetDirty();
    }
    // Self-destruction waits until the trail has had two points, so a fresh one with a single
    // point survives.
    if (m_Count > 1)
        m_HasShown = true;
    else if (m_Autodestruct && m_HasShown && IsWorldPlaying())
        DestroyObjectDelayed(&GetGameObject(), -100.0f);
    // Points age even while the object stands still, so the updates must go on.
    SetInUpdateList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    Transform* transform = GetGameObject().QueryComponent<Transform>();
    if (m_TransformDirty != 0)
    {
        if (transform != nullptr)
            m_TransformType = static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_WorldMatrix));
        else
        {
            m_WorldMatrix.SetIdentity();
            m_TransformType = 0;
        }
    }
    // The points are in world space, so the world box comes first and the local one is derived
    // from it by undoing position and rotation.
    MinMaxAABB box;
    box.Encapsulate(m_BoundsMin);
    box.Encapsulate(m_BoundsMax);
    m_WorldAABB = AABB(box);
    if (transform != nullptr)
        InverseTransformAABBByQV(m_WorldAABB, transform->GetPosition(), transform->GetRotation(), m_LocalAABB);
    else
        m_LocalAABB = m_WorldAABB;
}

const StripRendererKind TrailRenderer::kStripKind{&TrailRenderer::DrawnStrip, &TrailRenderer::MakeStripEntry,
                                                  &GlobalCallbacks::trailRenderers};

StripGeometryCache* TrailRenderer::DrawnStrip(BaseRenderer& renderer)
{
    TrailRenderer& trail = static_cast<TrailRenderer&>(static_cast<Renderer&>(renderer));
    return trail.m_Count >= 2 ? &trail.m_Geometry : nullptr;
}

StripBatchEntry TrailRenderer::MakeStripEntry(BaseRenderer& renderer, Camera& camera)
{
    TrailRenderer& trail = static_cast<TrailRenderer&>(static_cast<Renderer&>(renderer));
    // The object's position first, then the recorded points newest first.
    StripJobRecord* record = AllocateStripJobRecord(trail.m_Count + 1);
    // transformPoints keeps its false default, because these points are already in world space.
    record->parameters.gradientFlag = 1;
    std::copy(std::begin(trail.m_Colors.keys), std::end(trail.m_Colors.keys), record->parameters.gradient);
    record->parameters.startWidth = trail.m_Parameters.startWidth;
    record->parameters.endWidth = trail.m_Parameters.endWidth;
    SetStripCamera(record->parameters, camera);
    Vector3f* points = record->Points();
    Transform* transform = trail.GetGameObject().QueryComponent<Transform>();
    points[0] = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    const int32_t capacity = static_cast<int32_t>(trail.m_Points.size());
    // Adding capacity keeps the index from going negative. With 4 slots, m_Newest 1 and 3 points,
    // slots 1, 0, 3 are read; the strip then has 4 points and 8 vertices, of which 6 are drawn.
    for (int32_t k = 0; k < trail.m_Count; ++k)
        points[k + 1] = trail.m_Points[static_cast<size_t>((trail.m_Newest - k + capacity) % capacity)].position;
    // The oldest point's pair is built but left out: the strip ends where
    // the oldest recorded point was.
    return {record, &trail.m_Geometry, 2 * static_cast<uint32_t>(trail.m_Count)};
}

void TrailRenderer::PrepareBatch(void* renderers, void* count, void* camera)
{
    PrepareStripBatch(kStripKind, renderers, count, camera);
}

void TrailRenderer::Render(int32_t, const BindingSlotSet& channels)
{
    RenderStrip(kStripKind, *this, channels);
}

const BatchDrawItem* TrailRenderer::RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels)
{
    return RenderStripRun(kStripKind, list, channels);
}

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time");
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth");
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth");
    transfer.Transfer(m_Colors, "m_Colors");
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    transfer.Align();
    // With m_Autodestruct on, the flag outlives a read, so a trail that has already shown can
    // still end itself.
    if (transfer.IsReading() && !m_Autodestruct)
        m_HasShown = false;
}

ORVEX_IMPLEMENT_SERIALIZE(TrailRenderer)
