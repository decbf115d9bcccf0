/*
 * Keeps at most one kit shape per collider in step with the component's active and enabled state,
 * material, trigger state, layer and transform. The shape either joins the actor of the nearest
 * usable Rigidbody, placed by a local pose, or gets a static actor of its own, placed by the
 * actor's pose. The actor's userData tells the two apart, being null on the static one. Derived
 * classes supply the geometry through BuildShape, which leads to AttachShape; later changes update
 * the existing shape, while a change of body rebuilds it.
 */
#include "Runtime/Physics/Collider.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/HierarchyPathText.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Physics/ColliderGeometry.h"
#include "Runtime/Physics/KitConversions.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTypes.h"

#include "platform/physicskit/KitPhysics.h"

#include <algorithm>
#include <cmath>

namespace
{
void ReportNoActor(int32_t instanceID)
{
    ReportLogMessage("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", 0,
                     "", 0, kLogModeError, instanceID);
}

bool IsFinite(const physicskit::Pose& pose)
{
    const float values[] = {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

bool IsDynamicNonKinematic(const physicskit::RigidActor* actor, const Rigidbody* body)
{
    return actor != nullptr && actor->GetType() == physicskit::kActorRigidDynamic && body != nullptr &&
           !body->GetIsKinematic();
}
} // namespace

Collider::Collider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode)
{
    // Without a physics manager the offset keeps its initial value. CreateShape passes it on to
    // each new shape.
    if (const PhysicsManager* manager = GetPhysicsManager())
        m_ContactOffset = manager->GetDefaultContactOffset();
}

void Collider::InitializeClass()
{
    RegisterMessageHandler(ClassID::Collider, kOnLayersChanged,
                           &ForwardMessageWithoutData<Collider, &Collider::OnLayersChanged>, 0);
    RegisterMessageHandler(ClassID::Collider, kForceRecreateCollider,
                           &ForwardMessageWithoutData<Collider, &Collider::ForceRecreate>, 0);
    RegisterMessageHandler(ClassID::Collider, kOnTransformChanged,
                           &ForwardMessage<Collider, &Collider::TransformChanged>, kMessageDataInt);
}

uint32_t Collider::GetSupportedMessages()
{
    return Transform::kSupportsTransformChanged;
}

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    if (IsActiveInHierarchy() && m_Enabled)
    {
        // An existing shape has to be given the loaded material and trigger state; one that
        // EnsureShape builds next reads them while it is created.
        if (m_Shape != nullptr)
        {
            SetMaterial(m_Material);
            SetIsTrigger(m_IsTrigger);
        }
        EnsureShape();
        NotifyBodyOfShapeChange();
    }
    else
    {
        ReleaseShape();
    }
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Component::Deactivate(operation);
    // The trigger pairs go first, while the collider still has its shape.
    RemoveTriggerPairs();
    ReleaseShape();
    // No operation of this system fills the ignore sets; they are only
    // kept consistent when a collider leaves.
    const int32_t self = GetInstanceID();
    for (int32_t other : m_IgnoredColliders)
    {
        // If the collider's own ID were in the list, theirs would be the very vector this loop
        // walks, and erasing from it would invalidate the iteration.
        if (other == self)
            continue;
        if (Collider* collider = PPtr<Collider>(other).Dereference())
        {
            std::vector<int32_t>& theirs = collider->m_IgnoredColliders;
            theirs.erase(std::remove(theirs.begin(), theirs.end(), self), theirs.end());
        }
    }
    m_IgnoredColliders.clear();
}

void Collider::Cleanup()
{
    RemoveTriggerPairs();
    ReleaseShape();
    Component::Cleanup();
}

void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    if (!enabled)
        RemoveTriggerPairs();
    // m_Enabled is already updated, so EnsureShape builds a new shape only when the collider was
    // switched on.
    ReleaseShape();
    EnsureShape();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    UpdateShapeFlags();
    NotifyBodyOfShapeChange();
}

// Works out the flags from the trigger state, the geometry and the body, so the shape must already
// be on its actor. A trigger keeps only bits 3 to 7 of the old flags and gains scene query and
// trigger; switching back sets simulation again and removes trigger.
void Collider::UpdateShapeFlags()
{
    uint32_t flags = m_Shape->GetFlags();
    if (m_IsTrigger)
    {
        flags = (flags & 0xF8u) | physicskit::kShapeSceneQuery | physicskit::kShapeTrigger;
    }
    else
    {
        flags = (flags | physicskit::kShapeSceneQuery | physicskit::kShapeSimulation) & ~physicskit::kShapeTrigger;
        const physicskit::GeometryType type = m_Shape->GetGeometryType();
        const bool meshLike = type == physicskit::kGeometryTriangleMesh || type == physicskit::kGeometryHeightField;
        // The kit cannot simulate a triangle mesh on a moving body.
        if (meshLike && IsDynamicNonKinematic(m_Shape->GetActor(), GetAttachedRigidbody()))
            flags &= ~physicskit::kShapeSimulation;
    }
    m_Shape->SetFlags(flags);
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(ResolveKitMaterial());
}

// Falls back to the default material when none is assigned, when the reference no longer resolves
// or when the material has no kit counterpart.
physicskit::Material& Collider::ResolveKitMaterial() const
{
    const PhysicMaterial* material = m_Material.Dereference();
    if (material != nullptr && material->GetKitMaterial() != nullptr)
        return *material->GetKitMaterial();
    return *GetDefaultKitMaterial();
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    if (m_Shape == nullptr || m_Shape->GetActor() == nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->GetActor()->userData);
}

void Collider::GetBounds(Vector3f& center, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        center = GetGameObject().GetTransform().GetPosition();
        extents = Vector3f(0.0f, 0.0f, 0.0f);
        return;
    }
    // Chains the shape's local pose onto the actor's: with the actor at (10, 0, 0) turned 90
    // degrees about Z and a local position of (1, 0, 0), the shape sits at (10, 1, 0). The bounds
    // thus follow the physics pose, not the Transform.
    const physicskit::Pose actorPose = m_Shape->GetActor()->GetGlobalPose();
    const physicskit::Pose local = m_Shape->GetLocalPose();
    const Quaternionf actorRotation = FromKit(actorPose.q);
    const Vector3f position = FromKit(actorPose.p) + RotateVectorByQuat(actorRotation, FromKit(local.p));
    const Quaternionf rotation = actorRotation * FromKit(local.q);
    const physicskit::Bounds3 bounds =
        physicskit::GeometryQuery::GetWorldBounds(m_Shape->GetGeometry(), ToKitPose(position, rotation), 1.0f);
    const Vector3f minimum = FromKit(bounds.minimum);
    const Vector3f maximum = FromKit(bounds.maximum);
    center = (minimum + maximum) * 0.5f;
    extents = (maximum - minimum) * 0.5f;
}

// Searches the collider's own game object, then its parents up to the root, and the nearest body
// wins. Bodies on inactive game objects and skipBody are passed over, so a caller can find where
// the collider belongs without that body.
Rigidbody* Collider::FindBody(const Rigidbody* skipBody) const
{
    const auto usable = [skipBody](const GameObject& gameObject) -> Rigidbody* {
        auto* body = static_cast<Rigidbody*>(gameObject.QueryComponentByExactClassID(ClassID::Rigidbody));
        if (body == nullptr || body == skipBody || !gameObject.IsActiveInHierarchy())
            return nullptr;
        return body;
    };
    if (Rigidbody* own = usable(GetGameObject()))
        return own;
    for (Transform* parent = GetGameObject().GetTransform().GetParent(); parent != nullptr;
         parent = parent->GetParent())
    {
        if (parent->GetGameObjectPtr() == nullptr)
            continue;
        if (Rigidbody* body = usable(parent->GetGameObject()))
            return body;
    }
    return nullptr;
}

void Collider::BuildShapeIfActive(const Rigidbody* skipBody)
{
    if (IsActiveInHierarchy() && m_Enabled)
        BuildShape(skipBody);
}

// A shape on a body is only detached, since the actor belongs to the Rigidbody and may carry other
// shapes. A static actor was created for this one shape and is released with it.
void Collider::ReleaseShape()
{
    if (m_Shape == nullptr)
        return;
    physicskit::RigidActor* actor = m_Shape->GetActor();
    if (actor != nullptr && actor->userData != nullptr)
        actor->DetachShape(*m_Shape, true);
    else if (actor != nullptr)
        actor->Release();
    m_Shape = nullptr;
}

// Replaces an existing shape and leaves a collider without one alone, whereas EnsureShape only
// fills in a missing shape.
void Collider::RebuildShape()
{
    if (m_Shape == nullptr)
        return;
    ReleaseShape();
    BuildShape(nullptr);
}

void Collider::EnsureShape()
{
    if (m_Shape == nullptr && IsActiveInHierarchy() && m_Enabled)
        BuildShape(nullptr);
}

void Collider::NotifyBodyOfShapeChange()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassProperties();
}

void Collider::SetCollisionsDisabled(bool disabled)
{
    if (m_Shape == nullptr)
        return;
    physicskit::FilterData data = m_Shape->GetSimulationFilterData();
    if (disabled)
        data.word2 |= kShapeCollisionsDisabled;
    else
        data.word2 &= ~static_cast<uint32_t>(kShapeCollisionsDisabled);
    m_Shape->SetSimulationFilterData(data);
}

void Collider::ComputeShapeWorldPose(const Transform& transform, Vector3f& position, Quaternionf& rotation) const
{
    transform.GetPositionAndRotation(position, rotation);
}

void Collider::PlaceStaticActor()
{
    if (m_Shape == nullptr || m_Shape->GetActor() == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    ComputeShapeWorldPose(GetGameObject().GetTransform(), position, rotation);
    m_Shape->GetActor()->SetGlobalPose(ToKitPose(position, rotation), true);
}

// Expects the old shape to be released already, as BuildShape in the derived classes does. If the
// SDK or scene is missing or no actor can be had, m_Shape stays null, and callers have to allow
// for that.
void Collider::AttachShape(const physicskit::GeometryHolder& geometry, const Rigidbody* skipBody)
{
    physicskit::Physics* physics = GetPhysicsSDK();
    physicskit::Scene* scene = GetPhysicsScene();
    if (physics == nullptr || scene == nullptr)
        return;
    if (Rigidbody* body = FindBody(skipBody))
    {
        if (body->GetActor() == nullptr)
            body->UpdateActor(true);
        physicskit::RigidDynamic* actor = body->GetActor();
        if (actor == nullptr)
        {
            ReportNoActor(GetInstanceID());
            return;
        }
        const int32_t mode = body->GetCollisionDetectionMode();
        actor->SetRigidBodyFlag(physicskit::kBodyEnableContinuousDetection, mode == 1 || mode == 2);
        CreateShape(*actor, geometry, body);
        SetRelativePoseToBody(*body);
        // The body asked for its game objects' contact reports before this
        // shape existed (a loaded body wakes before its colliders).
        body->SupportedMessagesDidChange(body->GetGameObject().GetSupportedMessages());
        const bool simulates = (m_Shape->GetFlags() & physicskit::kShapeSimulation) != 0;
        // The mass goes back in unchanged; the call is there for the inertia, which the new shape
        // alters. A shape that does not simulate, such as a trigger, is left out of this.
        if (body->HasAutomaticInertia() && simulates && !body->GetIsKinematic())
            actor->SetMassAndUpdateInertia(actor->GetMass());
        return;
    }
    physicskit::RigidStatic* actor = physics->CreateRigidStatic(physicskit::Pose{});
    if (actor == nullptr)
    {
        ReportNoActor(GetInstanceID());
        return;
    }
    // Null marks the actor as this collider's own; ReleaseShape and GetAttachedRigidbody rely on
    // it.
    actor->userData = nullptr;
    CreateShape(*actor, geometry, nullptr);
    // Placed before it enters the scene, so it is never there at the default pose.
    PlaceStaticActor();
    scene->AddActor(*actor);
    SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
}

void Collider::CreateShape(physicskit::RigidActor& actor, const physicskit::GeometryHolder& geometry,
                           const Rigidbody* body)
{
    m_Shape = actor.CreateShape(geometry, ResolveKitMaterial(),
                                physicskit::kShapeSimulation | physicskit::kShapeSceneQuery |
                                    physicskit::kShapeVisualization);
    m_Shape->userData = this;
    UpdateShapeFlags();

    const uint32_t layer = GetGameObject().GetLayer() & kFilterLayerBits;
    const uint32_t identity = static_cast<uint32_t>(GetInstanceID());
    physicskit::FilterData simulation;
    simulation.word0 = layer;
    simulation.word1 = identity;
    simulation.word2 = body != nullptr ? DynamicBodyModeBits(body->GetCollisionDetectionMode())
                                       : static_cast<uint32_t>(kShapeOnStaticActor);
    physicskit::FilterData query;
    query.word0 = layer;
    query.word1 = identity;
    m_Shape->SetSimulationFilterData(simulation);
    m_Shape->SetQueryFilterData(query);

    m_Shape->SetRestOffset(0.0f);
    m_Shape->SetContactOffset(m_ContactOffset);
    // Has to follow SetSimulationFilterData, which writes word2 as a whole and would wipe the
    // disabled bit.
    SetCollisionsDisabled(body != nullptr && !body->GetDetectCollisions());
}

// Expresses the shape's world pose in the body's frame, without scale, which is already in the
// geometry. With the body at (5, 0, 0) turned 90 degrees about Z and the shape at (7, 1, 0), the
// offset (2, 1, 0) becomes (1, -2, 0). A pose with an infinity or NaN is logged and refused, and
// SetRelativePoseToBody then keeps the old local pose.
bool Collider::ComputeRelativePose(const Transform& bodyTransform, physicskit::Pose& pose) const
{
    Vector3f shapePosition;
    Quaternionf shapeRotation;
    ComputeShapeWorldPose(GetGameObject().GetTransform(), shapePosition, shapeRotation);
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    bodyTransform.GetPositionAndRotation(bodyPosition, bodyRotation);
    const Quaternionf toBody = Inverse(bodyRotation);
    pose = ToKitPose(RotateVectorByQuat(toBody, shapePosition - bodyPosition), toBody * shapeRotation);
    if (IsFinite(pose))
        return true;
    ReportLogMessage(("Infinity or NaN floating point numbers appear when calculating the transform matrix for a "
                      "Collider. " +
                      GetSceneHierarchyPathText(this))
                         .c_str(),
                     0, "", 0, kLogModeError, GetInstanceID());
    return false;
}

void Collider::SetRelativePoseToBody(const Rigidbody& body)
{
    physicskit::Pose pose;
    if (ComputeRelativePose(body.GetGameObject().GetTransform(), pose))
        m_Shape->SetLocalPose(pose);
}

void Collider::RemoveTriggerPairs()
{
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->GetEvents().RemoveTriggerPairsForCollider(*this);
}

void Collider::SupportedMessagesDidChange(uint32_t supportedMessages)
{
    // A shape on a body gets both game objects' bits from the body.
    if (m_Shape == nullptr || GetAttachedRigidbody() != nullptr)
        return;
    if ((supportedMessages & kSupportsTriggerStay) != 0)
    {
        if (PhysicsManager* manager = GetPhysicsManager())
            manager->GetEvents().AddStayTriggerPairsForCollider(*this);
    }
    physicskit::FilterData data = m_Shape->GetSimulationFilterData();
    // The layer and the contact report request share word0, so both are written together; setting
    // one alone would lose the other.
    data.word0 = (GetGameObject().GetLayer() & kFilterLayerBits) | ContactReportRequest(supportedMessages);
    m_Shape->SetSimulationFilterData(data);
}

void Collider::OnLayersChanged()
{
    if (m_Shape == nullptr)
        return;
    const uint32_t layer = GetGameObject().GetLayer() & kFilterLayerBits;
    const uint32_t identity = static_cast<uint32_t>(GetInstanceID());
    physicskit::FilterData simulation = m_Shape->GetSimulationFilterData();
    // Carries over the bits of word0 outside the layer, where the contact report request is kept,
    // so a layer change does not end the reports.
    const uint32_t request = simulation.word0 & ~kFilterLayerBits;
    simulation.word0 = layer | request;
    simulation.word1 = identity;
    simulation.word3 = 0;
    physicskit::FilterData query = m_Shape->GetQueryFilterData();
    query.word0 = layer | request;
    query.word1 = identity;
    query.word3 = 0;
    m_Shape->SetSimulationFilterData(simulation);
    m_Shape->SetQueryFilterData(query);
}

// Builds also when there was no shape before, unlike RebuildShape, and leaves it to BuildShape to
// release an old one.
void Collider::ForceRecreate()
{
    if (IsActiveInHierarchy() && m_Enabled)
        BuildShape(nullptr);
}

void Collider::TransformChanged(MessageData& data)
{
    // The step's own write-back of poses moves nothing of the kit's.
    const PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && !manager->GetColliderTransformMessages())
        return;
    // Setters such as SetCenter call OnTransformChange directly and so are not held back by the
    // check above.
    OnTransformChange(static_cast<uint32_t>(data.GetInt()));
}

// A new parent under the same body keeps the shape; only a different body forces a rebuild. The
// result is read after the rebuild because that can leave the collider without a shape.
bool Collider::HandleReparent(uint32_t mask)
{
    if ((mask & kParentChanged) != 0 && m_Shape != nullptr && GetAttachedRigidbody() != FindBody(nullptr))
        RebuildShape();
    return m_Shape != nullptr;
}

void Collider::OnTransformChange(uint32_t mask)
{
    if (!HandleReparent(mask))
        return;
    RepositionAfterTransformChange(mask);
}

void Collider::RepositionAfterTransformChange(uint32_t mask)
{
    if ((mask & kScaleChanged) != 0)
        ApplyScale();
    Rigidbody* body = GetAttachedRigidbody();
    if (body == nullptr)
    {
        PlaceStaticActor();
        return;
    }
    SetRelativePoseToBody(*body);
    physicskit::RigidDynamic* actor = body->GetActor();
    if (actor != nullptr && actor->GetScene() != nullptr && !body->GetIsKinematic())
        actor->WakeUp();
    const bool ownOrScale = (mask & (kScaleChanged | kColliderOwnChange)) != 0;
    // A collider on the body's own game object moves along with the body, so its local pose and
    // the mass distribution stay as they were. On a child object, or after a change of scale or of
    // the collider itself, the mass properties have to be updated.
    if (!ownOrScale && body->GetGameObjectPtr() == GetGameObjectPtr())
        return;
    NotifyBodyOfShapeChange();
}

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Material, kMetaSimpleEditor);
    TRANSFER_WITH_FLAGS(m_IsTrigger, kMetaSimpleEditor);
    TRANSFER_WITH_FLAGS(m_Enabled, 0x101);
    // Pads after the flags, so that the fields a derived class transfers next start aligned.
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(Collider)
