/*
 * Gives a box-shaped collider its geometry and pose and leaves the life of the shape to Collider.
 * The size and the transform's scale go into the kit geometry, while the centre goes into the
 * pose, so a new size replaces the geometry and a new centre moves the shape. The setters store
 * their value first and touch the shape only if there is one; a shape built later picks up the
 * stored values.
 */
#include "Runtime/Physics/BoxCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Physics/ColliderGeometry.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include "platform/physicskit/KitActors.h"

#include <type_traits>

namespace
{
void MarkBoxColliderReferences(Object& object, GarbageCollectorState& state)
{
    auto& box = static_cast<BoxCollider&>(object);
    MarkObjectByInstanceID(box.GetGameObjectInstanceID(), state);
    MarkObjectByInstanceID(box.GetMaterial().GetInstanceID(), state);
}
} // namespace

void BoxCollider::InitializeClass()
{
    SetObjectMarkingFunction(ClassID::BoxCollider, &MarkBoxColliderReferences);
}

void BoxCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Brings an existing shape up to the loaded size and centre before the base class applies
    // material and trigger state or releases it.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Collider::AwakeFromLoad(mode);
}

physicskit::BoxGeometry BoxCollider::ComputeGeometry() const
{
    return ComputeBoxGeometry(m_Size, GetGameObject().GetTransform().GetLossyScale());
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetGeometry(ComputeGeometry());
    NotifyBodyOfShapeChange();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        OnTransformChange(kColliderOwnChange | 3u);
}

void BoxCollider::BuildShape(const Rigidbody* skipBody)
{
    ReleaseShape();
    AttachShape(ComputeGeometry(), skipBody);
}

void BoxCollider::ApplyScale()
{
    m_Shape->SetGeometry(ComputeGeometry());
}

void BoxCollider::ComputeShapeWorldPose(const Transform& transform, Vector3f& position, Quaternionf& rotation) const
{
    // TransformPoint scales the centre as well: under a scale of 2, a centre of (1, 0, 0) lies 2
    // units from the origin of the transform.
    position = transform.TransformPoint(m_Center);
    rotation = transform.GetRotation();
}

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // The older layout stored half sizes.
        if (!transfer.IsCurrentVersion())
        {
            // Seeded with half the current size, so if the reader leaves the value alone the size
            // comes back unchanged. Stored extents of (2, 1, 0.5) load as a size of (4, 2, 1).
            Vector3f extents = m_Size * 0.5f;
            transfer.Transfer(extents, "m_Extents");
            m_Size = extents * 2.0f;
        }
        else
        {
            TRANSFER_WITH_FLAGS(m_Size, kMetaSimpleEditor);
        }
    }
    else
    {
        TRANSFER_WITH_FLAGS(m_Size, kMetaSimpleEditor);
    }
    TRANSFER(m_Center);
}

ORVEX_IMPLEMENT_SERIALIZE(BoxCollider)
