#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/IntrusiveList.h"
#include "Runtime/Physics/PhysicsEvents.h"

#include <array>
#include <utility>

#include <cstdint>
#include <vector>

class Component;
class PhysicMaterial;
class Rigidbody;

// The project-wide physics settings (manager-table index 9): gravity, the
// default surface, thresholds and solver counts new bodies and shapes take,
// whether queries see triggers, and the layer collision matrix. Settings
// that only the running kit can use are kept from a read only while the kit
// is up; every operation that needs the kit does nothing without it.
class PhysicsManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(PhysicsManager, GlobalGameManager, ClassID::PhysicsManager, false)
    ORVEX_DECLARE_SERIALIZE(PhysicsManager)
public:
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kMinSolverIterations = 1;
    static constexpr int32_t kMaxSolverIterations = 100;

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);

    // Starts and stops the kit: the module's class callbacks.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;

    // True when the pair's matrix bit is clear; layers outside 0..31 are
    // reported and count as colliding.
    bool GetIgnoreCollision(int32_t layer1, int32_t layer2) const;
    void IgnoreCollision(int32_t layer1, int32_t layer2, bool ignore);
    uint32_t GetLayerCollisionMask(int32_t layer) const;

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    float GetBounceThreshold() const { return m_BounceThreshold; }
    void SetBounceThreshold(float threshold);
    float GetSleepThreshold() const { return m_SleepThreshold; }
    void SetSleepThreshold(float threshold) { m_SleepThreshold = threshold; }
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    // Refuses values <= 0 with an error; needs the kit.
    void SetDefaultContactOffset(float offset);
    int32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    // Clamped to 1..100.
    void SetSolverIterationCount(int32_t count);
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }

    // The material shapes without one of their own use, resolved by
    // UpdateDefaultMaterial; null when none is set or it does not resolve.
    PhysicMaterial* GetDefaultMaterial() const { return m_CachedDefaultMaterial; }
    void SetDefaultMaterialReference(PPtr<PhysicMaterial> material) { m_DefaultMaterial = material; }
    // Copies the default material's values onto the kit's first material,
    // or the kit's own defaults when there is none.
    void UpdateDefaultMaterial();

    static constexpr int32_t kRigidbodyOrderDepths = 64;
    // Links a body into the list of its hierarchy depth, so poses are written
    // back parents first; depths past 62 are reported and share depth 63.
    void AddToRigidbodyOrder(int32_t depth, IntrusiveListNode<Rigidbody>& node);
    const IntrusiveList<Rigidbody>& GetRigidbodyOrder(int32_t depth) const { return m_RigidbodyOrder[depth]; }

    void AddInterpolatedBody(IntrusiveListNode<Rigidbody>& node) { m_InterpolatedBodies.PushBack(node); }
    const IntrusiveList<Rigidbody>& GetInterpolatedBodies() const { return m_InterpolatedBodies; }
    // While off, bodies ignore their transforms' moves: interpolation moves
    // transforms without touching the kit.
    void SetBodyTransformMessages(bool enabled) { m_BodiesFollowTransform = enabled; }
    bool GetBodyTransformMessages() const { return m_BodiesFollowTransform; }
    // The step the last fixed update advanced by.
    float GetLastFixedDeltaTime() const { return m_LastFixedDeltaTime; }
    void SetLastFixedDeltaTime(float dt) { m_LastFixedDeltaTime = dt; }

    // Warnings mesh colliders leave for the next step to report once: a
    // collider has at most one queued, and a rebuild or release drops it.
    void QueueColliderWarning(const Component& collider, const char* message);
    void RemoveColliderWarning(const Component& collider);
    void ReportColliderWarnings();

    // The scene's event callback and the trigger pairs that live across steps.
    PhysicsEvents& GetEvents() { return m_Events; }

    // Off while the step writes poses back: colliders and awake dynamic
    // bodies then ignore their transforms' moves.
    void SetColliderTransformMessages(bool enabled) { m_CollidersFollowTransform = enabled; }
    bool GetColliderTransformMessages() const { return m_CollidersFollowTransform; }

private:
    void SetAllLayersColliding();

    Vector3f m_Gravity;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    float m_BounceThreshold;
    float m_SleepThreshold;
    float m_DefaultContactOffset;
    int32_t m_SolverIterationCount;
    bool m_QueriesHitTriggers;
    bool m_EnableAdaptiveForce;
    std::vector<uint32_t> m_LayerCollisionMatrix;

    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    std::array<IntrusiveList<Rigidbody>, kRigidbodyOrderDepths> m_RigidbodyOrder;
    IntrusiveList<Rigidbody> m_InterpolatedBodies;
    PhysicsEvents m_Events;
    std::vector<std::pair<int32_t, const char*>> m_ColliderWarnings; // collider instance id, text
    bool m_CollidersFollowTransform = true;
    bool m_BodiesFollowTransform = true;
    float m_LastFixedDeltaTime = 0.0f;
};

// The manager at index 9, or null before the global managers are loaded.
PhysicsManager* GetPhysicsManager();
