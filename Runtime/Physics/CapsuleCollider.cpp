/*
 * Supplies the capsule geometry, pose and bounds behind a Collider. Radius, height and direction
 * are combined with the transform's scale in ComputeGeometry, and the direction also enters the
 * pose as an extra rotation, so a changed direction affects both. The setters store their value
 * and then update an existing shape; without one, the stored values wait for BuildShape.
 */
#include "Runtime/Physics/CapsuleCollider.h"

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

#include <cmath>

void CapsuleCollider::Reset()
{
    Collider::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Each setter writes one part of the existing geometry, so radius and height together
        // bring it up to date before the base class decides whether the shape stays.
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // A changed direction turns the shape.
        OnTransformChange(kColliderOwnChange);
    }
    Collider::AwakeFromLoad(mode);
}

void CapsuleCollider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(center, extents);
        return;
    }
    const Transform& transform = GetGameObject().GetTransform();
    center = transform.TransformPoint(m_Center);
    const physicskit::CapsuleGeometry capsule = ComputeGeometry();
    // Turns the half segment into world space and adds the sphere radius on each axis, which fits
    // a capsule exactly. With halfHeight 0.5 and radius 0.5 along Y, an unrotated capsule gives
    // (0.5, 1, 0.5); turned 45 degrees about Z it gives about (0.85, 0.85, 0.5).
    Vector3f axis(0.0f, 0.0f, 0.0f);
    axis[CapsuleAxis(m_Direction)] = capsule.halfHeight;
    const Vector3f turned = RotateVectorByQuat(transform.GetRotation(), axis);
    extents = Vector3f(std::fabs(turned.x) + capsule.radius, std::fabs(turned.y) + capsule.radius,
                       std::fabs(turned.z) + capsule.radius);
}

physicskit::CapsuleGeometry CapsuleCollider::ComputeGeometry() const
{
    return ComputeCapsuleGeometry(m_Radius, m_Height, m_Direction, GetGameObject().GetTransform().GetLossyScale());
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    physicskit::CapsuleGeometry capsule = m_Shape->GetGeometry().Capsule();
    capsule.radius = ComputeGeometry().radius;
    m_Shape->SetGeometry(capsule);
    NotifyBodyOfShapeChange();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    physicskit::CapsuleGeometry capsule = m_Shape->GetGeometry().Capsule();
    capsule.halfHeight = ComputeGeometry().halfHeight;
    m_Shape->SetGeometry(capsule);
    NotifyBodyOfShapeChange();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        OnTransformChange(kColliderOwnChange | 3u);
}

void CapsuleCollider::BuildShape(const Rigidbody* skipBody)
{
    ReleaseShape();
    AttachShape(ComputeGeometry(), skipBody);
}

void CapsuleCollider::ApplyScale()
{
    m_Shape->SetGeometry(ComputeGeometry());
}

void CapsuleCollider::ComputeShapeWorldPose(const Transform& transform, Vector3f& position,
                                            Quaternionf& rotation) const
{
    position = transform.TransformPoint(m_Center);
    // The direction's rotation is applied first, in the collider's own space, and the transform's
    // after it. With the factors swapped, a capsule on a rotated object would point the wrong way.
    rotation = transform.GetRotation() * CapsuleDirectionRotation(m_Direction);
}

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Radius, kMetaSimpleEditor);
    TRANSFER_WITH_FLAGS(m_Height, kMetaSimpleEditor);
    TRANSFER(m_Direction);
    TRANSFER(m_Center);
}

ORVEX_IMPLEMENT_SERIALIZE(CapsuleCollider)
