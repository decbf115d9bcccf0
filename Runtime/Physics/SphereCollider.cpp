/*
 * Keeps a sphere shape in the physics kit in step with a serialized radius and center. The fields
 * hold unscaled local values; the transform's scale enters when the geometry is computed, and the
 * center enters through the shape's pose. Setters store the value first and touch the kit only if
 * a shape exists, so values set earlier are picked up when the shape is built.
 */
#include "Runtime/Physics/SphereCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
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

void SphereCollider::Reset()
{
    Collider::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

// Loading writes the fields directly, so a shape that already exists is given them through the
// setters before the base class awakens. Without a shape there is nothing to update yet.
void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::AwakeFromLoad(mode);
}

void SphereCollider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    // The center follows the full transform. Rotation cannot change a sphere's extents, so the
    // scaled radius serves for all three axes.
    center = GetGameObject().GetTransform().TransformPoint(m_Center);
    const float radius = ComputeGeometry().radius;
    extents = Vector3f(radius, radius, radius);
}

physicskit::SphereGeometry SphereCollider::ComputeGeometry() const
{
    return ComputeSphereGeometry(m_Radius, GetGameObject().GetTransform().GetLossyScale());
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetGeometry(ComputeGeometry());
    // The body is told after the geometry is replaced, so that it sees the new shape.
    NotifyBodyOfShapeChange();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // A moved center changes the shape's pose, not its geometry, so it goes through the path for
    // transform changes, marked as the collider's own.
    if (m_Shape != nullptr)
        OnTransformChange(kColliderOwnChange | 3u);
}

void SphereCollider::BuildShape(const Rigidbody* skipBody)
{
    // Any earlier shape is released first, so a rebuild replaces it rather than adding a second
    // one.
    ReleaseShape();
    AttachShape(ComputeGeometry(), skipBody);
}

// Needs an existing shape, since the pointer is used without a test.
void SphereCollider::ApplyScale()
{
    m_Shape->SetGeometry(ComputeGeometry());
}

void SphereCollider::ComputeShapeWorldPose(const Transform& transform, Vector3f& position,
                                           Quaternionf& rotation) const
{
    // Only position and rotation belong to the pose; scale is already part of the geometry's
    // radius.
    position = transform.TransformPoint(m_Center);
    rotation = transform.GetRotation();
}

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER_WITH_FLAGS(m_Radius, kMetaSimpleEditor);
    TRANSFER(m_Center);
}

ORVEX_IMPLEMENT_SERIALIZE(SphereCollider)
