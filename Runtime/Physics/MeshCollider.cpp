/*
 * Gives a game object a collision shape made from a mesh, either as a convex hull or as its
 * triangles. BuildShape releases the old shape, asks SelectKitMesh for a kit mesh, and attaches a
 * shape unless the combination of body, trigger and concavity is refused. The kit mesh is either
 * shared through the Mesh's collision cache or a private copy in m_OwnedMesh, which must stay
 * alive as long as the shape uses it. Setters and load handling lead back to BuildShape, while a
 * scale change swaps the geometry on the existing shape.
 */
#include "Runtime/Physics/MeshCollider.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMeshShape.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTypes.h"

#include "platform/physicskit/KitActors.h"

#include <cmath>

namespace
{
constexpr const char* kConcaveTriggerError = "Triggers on concave MeshColliders are not supported";
constexpr const char* kConcaveDynamicWarning =
    "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported in Orvex 5.\n"
    "If you want to use a non-convex mesh either make the Rigidbody kinematic or remove the Rigidbody component.";
constexpr const char* kConcaveTriggerWarning =
    "Non-convex MeshCollider cannot be used as a trigger in Orvex 5.\n"
    "If you want to use this mesh as a trigger you have to make the MeshCollider convex.";

// Keeps the referenced game object, material and mesh from being collected as unused while the
// collider refers to them.
void MarkMeshColliderReferences(Object& object, GarbageCollectorState& state)
{
    auto& collider = static_cast<MeshCollider&>(object);
    MarkObjectByInstanceID(collider.GetGameObjectInstanceID(), state);
    MarkObjectByInstanceID(collider.GetMaterial().GetInstanceID(), state);
    MarkObjectByInstanceID(collider.GetMesh().GetInstanceID(), state);
}

// Plain: no skew and no mirroring, so a per-axis geometry scale expresses it.
bool IsPlainScale(const Matrix4x4f& scale, TransformTypeBits type)
{
    if ((type & kNonUniformScaleTransform) == 0)
        return true;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const float value = scale.Get(row, column);
            // A negative diagonal means mirroring and fails at once; off the diagonal up to 0.01
            // counts as rounding noise. A diagonal of (2, 1, 3) with 0.005 beside it is plain,
            // with 0.02 beside it is not.
            if (row == column ? value < 0.0f : std::fabs(value) > 0.01f)
                return false;
        }
    }
    return true;
}

bool HasPrimitives(const Mesh& mesh)
{
    for (const SubMesh& subMesh : mesh.GetSubMeshes())
    {
        if (subMesh.indexCount > 0)
            return true;
    }
    return false;
}
} // namespace

void MeshCollider::InitializeClass()
{
    RegisterMessageHandler(ClassID::MeshCollider, kOnDidModifyMesh,
                           &ForwardMessageWithoutData<MeshCollider, &MeshCollider::MeshChanged>, 0);
    RegisterMessageHandler(ClassID::MeshCollider, kOnDidModifyMeshDelete,
                           &ForwardMessageWithoutData<MeshCollider, &MeshCollider::MeshDeleted>, ClassID::Mesh);
    SetObjectMarkingFunction(ClassID::MeshCollider, &MarkMeshColliderReferences);
}

void MeshCollider::Reset()
{
    Collider::Reset();
    m_Convex = false;
    m_MeshDirty = true;
    // Only an empty mesh field is filled from the game object's MeshFilter; a mesh already chosen
    // survives the reset.
    if (GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && m_Mesh.GetInstanceID() == 0)
    {
        if (auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentByExactClassID(ClassID::MeshFilter)))
        {
            m_Mesh = PPtr<Mesh>(filter->GetSharedMeshID());
            if (IsActiveInHierarchy())
                BuildShape(nullptr);
        }
    }
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Loading may have overwritten m_Convex already, so the shape's own geometry type tells
        // what was really built.
        const bool shapeConvex = m_Shape->GetGeometryType() == physicskit::kGeometryConvexMesh;
        if (m_Convex != shapeConvex)
            SetConvex(m_Convex);
        // Checked again because SetConvex may have rebuilt and ended without a shape. If it
        // rebuilt successfully, m_BuiltFromMesh matches m_Mesh and SetMesh returns without
        // building twice.
        if (m_Shape != nullptr)
            SetMesh(m_Mesh);
    }
    Collider::AwakeFromLoad(mode);
}

void MeshCollider::SetIsTrigger(bool trigger)
{
    // Together with SetConvex this keeps the setters from making a concave trigger: each refuses
    // the change that would complete the pair and leaves the state as it was. Loaded fields bypass
    // both, so BuildShape checks again.
    if (trigger && !m_Convex)
    {
        ReportLogMessage(kConcaveTriggerError, 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    Collider::SetIsTrigger(trigger);
}

void MeshCollider::SetConvex(bool convex)
{
    if (!convex && m_IsTrigger)
    {
        ReportLogMessage(kConcaveTriggerError, 0, "", 0, kLogModeError, GetInstanceID());
        return;
    }
    m_Convex = convex;
    if (IsActiveInHierarchy())
        BuildShape(nullptr);
}

void MeshCollider::SetMesh(PPtr<Mesh> mesh)
{
    // Compares with the mesh last built from, not with m_Mesh: AwakeFromLoad passes m_Mesh itself,
    // which would always look unchanged. The dirty flag forces a rebuild for the same mesh.
    if (mesh.GetInstanceID() == m_BuiltFromMesh && !m_MeshDirty)
        return;
    m_Mesh = mesh;
    if (IsActiveInHierarchy())
        BuildShape(nullptr);
}

// Returns the kit mesh to use and, in `scale`, the scale its geometry still needs. A shared mesh
// belongs to the Mesh's cache and must not be released here; a private one is stored in
// m_OwnedMesh. Null means no shape can be made.
PhysicsMeshShape* MeshCollider::SelectKitMesh(Vector3f& scale)
{
    Mesh* mesh = m_Mesh.Dereference();
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || !HasPrimitives(*mesh))
        return nullptr;
    Matrix4x4f scaleMatrix;
    const TransformTypeBits type = GetGameObject().GetTransform().GetWorldScaleMatrix(scaleMatrix);
    // A mesh edited since its shared kit meshes were cooked keeps them until
    // released: its colliders cook private copies of the current vertices.
    if (IsPlainScale(scaleMatrix, type) && !mesh->GetCollisionCache().outOfDate)
    {
        m_SharedMesh = true;
        // The shared mesh is cooked unscaled, so one copy serves colliders of different sizes,
        // each with its own geometry scale.
        scale = Vector3f(scaleMatrix.Get(0, 0), scaleMatrix.Get(1, 1), scaleMatrix.Get(2, 2));
        return m_Convex ? mesh->GetCollisionConvexShape() : mesh->GetCollisionTriangleShape();
    }
    // A private cook reads the vertices on the CPU, which a non-readable mesh doesn't offer.
    if (!mesh->IsReadable())
    {
        ReportLogMessage("This MeshCollider requires the mesh to be marked as readable in order to be usable with the "
                         "given transform.",
                         0, "", 0, kLogModeError, GetInstanceID());
        return nullptr;
    }
    m_SharedMesh = false;
    // The private copy has the scale matrix cooked into its vertices, so scaling the geometry too
    // would apply it twice.
    scale = Vector3f(1.0f, 1.0f, 1.0f);
    ReleaseOwnedMesh();
    m_OwnedMesh = CookKitMesh(*mesh, m_Convex, scaleMatrix, type);
    return m_OwnedMesh;
}

// Picks the kit mesh by m_Convex, so `shape` must have been selected under the same setting.
physicskit::GeometryHolder MeshCollider::MakeGeometry(PhysicsMeshShape& shape, const Vector3f& scale) const
{
    if (m_Convex)
    {
        physicskit::ConvexMeshGeometry convex;
        convex.mesh = shape.convex;
        convex.scale = {scale.x, scale.y, scale.z};
        return convex;
    }
    physicskit::TriangleMeshGeometry triangles;
    triangles.mesh = shape.triangles;
    triangles.scale = {scale.x, scale.y, scale.z};
    return triangles;
}

void MeshCollider::BuildShape(const Rigidbody* skipBody)
{
    ReleaseShape();
    // Recorded before the early returns, so it names the mesh of the last attempt, even one that
    // gave no shape.
    m_BuiltFromMesh = m_Mesh.GetInstanceID();
    Vector3f scale;
    PhysicsMeshShape* kitMesh = SelectKitMesh(scale);
    if (kitMesh == nullptr)
        return;
    if (Mesh* mesh = m_Mesh.Dereference())
    {
        mesh->AddUser(GetInstanceID());
        // Remembered apart from m_Mesh, which may name another mesh by the time ReleaseShape has
        // to remove this user.
        m_UsedMesh = mesh->GetInstanceID();
    }
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr)
        manager->RemoveColliderWarning(*this);
    if (!m_Convex)
    {
        const Rigidbody* body = FindBody(skipBody);
        const char* warning = nullptr;
        // A concave mesh is accepted on a static actor or a kinematic body only, and not as a
        // trigger. When both rules are broken, the warning about the body is the one queued.
        if (body != nullptr && !body->GetIsKinematic())
            warning = kConcaveDynamicWarning;
        else if (m_IsTrigger)
            warning = kConcaveTriggerWarning;
        if (warning != nullptr)
        {
            if (manager != nullptr)
                manager->QueueColliderWarning(*this, warning);
            // No shape will use the private copy, so it is freed now.
            ReleaseOwnedMesh();
            return;
        }
    }
    AttachShape(MakeGeometry(*kitMesh, scale), skipBody);
    m_MeshDirty = false;
}

void MeshCollider::ReleaseOwnedMesh()
{
    ReleasePhysicsMeshShape(m_OwnedMesh);
    m_OwnedMesh = nullptr;
}

void MeshCollider::ReleaseShape()
{
    if (Mesh* mesh = PPtr<Mesh>(m_UsedMesh).Dereference())
        mesh->RemoveUser(GetInstanceID());
    m_UsedMesh = 0;
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->RemoveColliderWarning(*this);
    Collider::ReleaseShape();
    // The shape goes first: it must not outlive the cooked mesh it uses.
    ReleaseOwnedMesh();
    m_MeshDirty = false;
}

// Changes the geometry in place, so the shape and its actor stay. The old private mesh is set
// aside first, because SelectKitMesh releases whatever m_OwnedMesh holds while the live shape
// still uses it.
void MeshCollider::ApplyScale()
{
    if (m_Shape == nullptr)
        return;
    PhysicsMeshShape* previous = m_OwnedMesh;
    m_OwnedMesh = nullptr;
    Vector3f scale;
    PhysicsMeshShape* kitMesh = SelectKitMesh(scale);
    if (kitMesh == nullptr)
    {
        // The shape still has its old geometry, so ownership of the old mesh goes back to the
        // collider.
        m_OwnedMesh = previous;
        ReportLogMessage("Setting scale failed, ignoring request. Please check all scaling axes are non-zero.", 0, "",
                         0, kLogModeWarning, GetInstanceID());
        return;
    }
    m_Shape->SetGeometry(MakeGeometry(*kitMesh, scale));
    // Only now has the shape let go of the old mesh; releasing it before SetGeometry would leave
    // the shape on freed data.
    ReleasePhysicsMeshShape(previous);
}

void MeshCollider::OnTransformChange(uint32_t mask)
{
    HandleReparent(mask);
    if (m_Shape == nullptr)
    {
        // A move can make a failed build possible: a non-readable mesh refused under a skewed
        // scale gets its shape once the scale is plain.
        if (IsActiveInHierarchy() && m_Enabled)
            BuildShape(nullptr);
        return;
    }
    RepositionAfterTransformChange(mask);
}

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_Convex);
    // Pads after the one-byte flag so that the mesh reference starts aligned; the order of these
    // calls is the stored layout.
    transfer.Align();
    TRANSFER(m_Mesh);
}

ORVEX_IMPLEMENT_SERIALIZE(MeshCollider)
