/*
 * Holds the project's physics settings and passes them to the kit scene, along with lists and
 * flags that the physics step uses. Gravity and bounce threshold reach the scene through their
 * setters, or through AwakeFromLoad after the fields have been read; the other settings are only
 * stored here for others to query. The layer matrix has one 32-bit word per layer, with a set bit
 * meaning that the pair collides. Rigidbody lists, queued warnings and events are working state,
 * which Transfer does not store and Cleanup empties.
 */
#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/BaseClasses/HierarchyPathText.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/physicskit/KitActors.h"
#include "platform/physicskit/KitScene.h"

#include <algorithm>
#include <type_traits>

namespace
{
constexpr Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);
constexpr float kDefaultBounceThreshold = 2.0f;
constexpr float kDefaultSleepThreshold = 0.005f;
constexpr float kDefaultContactOffset = 0.01f;
constexpr int32_t kDefaultSolverIterations = 6;
// Used for both static and dynamic friction when no default material resolves.
constexpr float kKitDefaultFriction = 0.6f;

physicskit::Vec3 ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

// Guards both the matrix index and the shift by a layer number, since shifting a 32-bit value by
// 32 or more is undefined.
bool IsLayer(int32_t layer)
{
    return layer >= 0 && layer < PhysicsManager::kLayerCount;
}

void ReportLayerError()
{
    ReportLogMessage(FormatString("layer numbers must be between 0 and %d", PhysicsManager::kLayerCount - 1).c_str(),
                     0, "", 0, kLogModeError);
}
} // namespace

// Starts from the default settings, which need no kit. With the kit up it also sets the kit's
// default material and makes this manager's events the scene's callback, replacing the one set
// before. Gravity and bounce threshold are not pushed here; AwakeFromLoad does that.
PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Gravity(kDefaultGravity), m_BounceThreshold(kDefaultBounceThreshold),
      m_SleepThreshold(kDefaultSleepThreshold), m_DefaultContactOffset(kDefaultContactOffset),
      m_SolverIterationCount(kDefaultSolverIterations), m_QueriesHitTriggers(true), m_EnableAdaptiveForce(false)
{
    SetAllLayersColliding();
    if (GetPhysicsSDK() == nullptr)
        return;
    UpdateDefaultMaterial();
    if (physicskit::Scene* scene = GetPhysicsScene())
        scene->SetSimulationEventCallback(&m_Events);
}

void PhysicsManager::SetAllLayersColliding()
{
    m_LayerCollisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
}

void PhysicsManager::InitializeClass()
{
    InitializePhysics();
}

void PhysicsManager::CleanupClass()
{
    CleanupPhysics();
}

void PhysicsManager::Reset()
{
    GlobalGameManager::Reset();
    if (GetPhysicsSDK() == nullptr)
        return;
    m_Gravity = kDefaultGravity;
    m_BounceThreshold = kDefaultBounceThreshold;
    SetAllLayersColliding();
    m_SolverIterationCount = kDefaultSolverIterations;
    m_Events.Clear();
}

// Pushes the freshly read values to the scene, since Transfer fills the gravity and bounce members
// without calling their setters.
void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    physicskit::Scene* scene = GetPhysicsScene();
    if (GetPhysicsSDK() == nullptr || scene == nullptr)
        return;
    scene->SetGravity(ToKit(m_Gravity));
    scene->SetBounceThresholdVelocity(m_BounceThreshold);
    // The kit's default material is shared, so only the manager registered in the table may
    // overwrite it on load.
    if (GetManagerByIndex(kPhysicsManager) == this)
        UpdateDefaultMaterial();
}

void PhysicsManager::Cleanup()
{
    physicskit::Scene* scene = GetPhysicsScene();
    // The callback is taken off only if it is still this manager's own; another manager may have
    // installed its events since. Left in place, it would point into a destroyed object.
    if (scene != nullptr && scene->GetSimulationEventCallback() == &m_Events)
        scene->SetSimulationEventCallback(nullptr);
    m_Events.Clear();
    for (IntrusiveList<Rigidbody>& list : m_RigidbodyOrder)
        list.Clear();
    m_InterpolatedBodies.Clear();
    m_ColliderWarnings.clear();
    // Only the cached pointer is dropped; the manager does not own the material.
    m_CachedDefaultMaterial = nullptr;
    GlobalGameManager::Cleanup();
}

bool PhysicsManager::GetIgnoreCollision(int32_t layer1, int32_t layer2) const
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        ReportLayerError();
        return false;
    }
    // With layers 3 and 5 ignored, word 3 is 0xFFFFFFDF; masking it with 1 << 5 (0x20) gives 0, so
    // the result is true.
    return (GetLayerCollisionMask(layer1) & (1u << layer2)) == 0;
}

// Sets or clears the pair's bit in both layers' words. Ignoring 3 and 5 in a full matrix clears
// bit 5 of word 3, giving 0xFFFFFFDF, and bit 3 of word 5, giving 0xFFFFFFF7. When both layers are
// the same, the two statements change the same bit, which is harmless. An invalid layer is
// reported and changes nothing.
void PhysicsManager::IgnoreCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        ReportLayerError();
        return;
    }
    // A stored matrix may be short; missing words collide with every layer.
    if (m_LayerCollisionMatrix.size() < static_cast<size_t>(kLayerCount))
        m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    // The matrix stays symmetric: the pair filter reads either word.
    if (ignore)
    {
        m_LayerCollisionMatrix[layer1] &= ~(1u << layer2);
        m_LayerCollisionMatrix[layer2] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[layer1] |= 1u << layer2;
        m_LayerCollisionMatrix[layer2] |= 1u << layer1;
    }
}

uint32_t PhysicsManager::GetLayerCollisionMask(int32_t layer) const
{
    // A stored matrix holds as many words as were written; missing ones collide.
    if (!IsLayer(layer) || static_cast<size_t>(layer) >= m_LayerCollisionMatrix.size())
        return 0xFFFFFFFFu;
    return m_LayerCollisionMatrix[layer];
}

// The value is kept even without a scene, and AwakeFromLoad can hand it over later.
void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    if (physicskit::Scene* scene = GetPhysicsScene())
        scene->SetGravity(ToKit(gravity));
}

void PhysicsManager::SetBounceThreshold(float threshold)
{
    m_BounceThreshold = threshold;
    if (physicskit::Scene* scene = GetPhysicsScene())
        scene->SetBounceThresholdVelocity(threshold);
}

void PhysicsManager::SetDefaultContactOffset(float offset)
{
    if (GetPhysicsSDK() == nullptr)
        return;
    // NaN is refused as well: every new shape takes this offset.
    if (!(offset > 0.0f))
    {
        ReportLogMessage("The default contact offset must be greater than zero", 0, "", 0, kLogModeError);
        return;
    }
    // Only stored: this call does not touch existing shapes.
    m_DefaultContactOffset = offset;
}

void PhysicsManager::SetSolverIterationCount(int32_t count)
{
    // A count of 0 becomes 1 and 250 becomes 100, without an error.
    m_SolverIterationCount = std::clamp(count, kMinSolverIterations, kMaxSolverIterations);
}

// Resolves the reference again and caches the result, so a changed reference takes effect only
// when this is called. The values go onto the kit's existing default material rather than a new
// one.
void PhysicsManager::UpdateDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial.Dereference();
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->ApplyToDefaultKitMaterial();
        return;
    }
    if (physicskit::Material* kitDefault = GetDefaultKitMaterial())
    {
        kitDefault->SetStaticFriction(kKitDefaultFriction);
        kitDefault->SetDynamicFriction(kKitDefaultFriction);
        kitDefault->SetRestitution(0.0f);
    }
}

// Removing the old entry first keeps one warning per collider, the latest. Only the message
// pointer is stored, so the text must stay valid until it is reported; a string literal does.
void PhysicsManager::QueueColliderWarning(const Component& collider, const char* message)
{
    RemoveColliderWarning(collider);
    m_ColliderWarnings.emplace_back(collider.GetInstanceID(), message);
}

void PhysicsManager::RemoveColliderWarning(const Component& collider)
{
    const int32_t id = collider.GetInstanceID();
    // Matched by instance id, so the list never holds a pointer to a collider that might be
    // destroyed.
    std::erase_if(m_ColliderWarnings, [id](const auto& warning) { return warning.first == id; });
}

void PhysicsManager::ReportColliderWarnings()
{
    std::vector<std::pair<int32_t, const char*>> warnings;
    // Taking the whole list first empties the queue, so each warning is reported once, and
    // anything queued meanwhile waits for the next call without disturbing this loop.
    warnings.swap(m_ColliderWarnings);
    for (const auto& [id, message] : warnings)
    {
        const auto* collider = static_cast<const MeshCollider*>(PPtr<MeshCollider>(id).Dereference());
        // The collider may have been destroyed since it was queued; its warning is then dropped
        // silently.
        if (collider == nullptr)
            continue;
        std::string text = std::string(message) + " " + GetSceneHierarchyPathText(collider);
        if (const Mesh* mesh = collider->GetMesh().Dereference())
            text += std::string(", Mesh asset path \"\" Mesh name \"") + mesh->GetName() + "\"";
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, id);
    }
}

// Depth 62 still gets its own list. Depths 63 and 80 are both reported and go to list 63, where
// the order is just the order of linking. A negative depth goes to list 0.
void PhysicsManager::AddToRigidbodyOrder(int32_t depth, IntrusiveListNode<Rigidbody>& node)
{
    if (depth > kRigidbodyOrderDepths - 2)
    {
        ReportLogMessage("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange", 0,
                         "", 0, kLogModeError);
        depth = kRigidbodyOrderDepths - 1;
    }
    m_RigidbodyOrder[std::max(depth, 0)].PushBack(node);
}

// Serves reading, writing and type-tree generation alike, so the order of the calls is the stored
// layout and must not change on its own. When reading, three values land in locals first, to be
// checked before they reach the members.
template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_Gravity);
    TRANSFER(m_DefaultMaterial);
    TRANSFER(m_BounceThreshold);
    // What the kit takes goes through the setters' rules when read.
    float sleepThreshold = m_SleepThreshold;
    // The locals start from the members, so writing stores the current settings, and a field that
    // a tolerant read does not find keeps its value.
    float contactOffset = m_DefaultContactOffset;
    int32_t solverIterations = m_SolverIterationCount;
    transfer.Transfer(sleepThreshold, "m_SleepThreshold");
    transfer.Transfer(contactOffset, "m_DefaultContactOffset");
    transfer.Transfer(solverIterations, "m_SolverIterationCount");
    // Only the tolerant reader can meet older data; version 1 and below stored this flag under
    // another name.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(1))
            transfer.Transfer(m_QueriesHitTriggers, "m_RaycastsHitTriggers");
        else
            TRANSFER(m_QueriesHitTriggers);
    }
    else
    {
        TRANSFER(m_QueriesHitTriggers);
    }
    TRANSFER(m_EnableAdaptiveForce);
    // Pads after the single-byte flags so that the matrix starts on an aligned position; reader
    // and writer must both do it.
    transfer.Align();
    TRANSFER(m_LayerCollisionMatrix);
    if constexpr (TransferFunction::IsReading())
    {
        const bool kitRunning = GetPhysicsSDK() != nullptr;
        // Without the kit, the sleep threshold and iteration count just read are discarded and the
        // members stay as they were.
        if (kitRunning)
        {
            m_SleepThreshold = sleepThreshold;
            SetSolverIterationCount(solverIterations);
        }
        // Needs no kit check here because the setter makes its own. A stored offset of 0 is
        // reported and the previous offset stays.
        SetDefaultContactOffset(contactOffset);
    }
}

ORVEX_IMPLEMENT_SERIALIZE(PhysicsManager)

PhysicsManager* GetPhysicsManager()
{
    // The unchecked cast relies on this table slot holding nothing but a PhysicsManager; a null
    // entry stays null.
    return static_cast<PhysicsManager*>(GetManagerByIndex(kPhysicsManager));
}
