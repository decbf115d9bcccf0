/*
 * Owns the kit's process-wide objects in one function-local state and builds, rebuilds and tears
 * them down in dependency order. InitializePhysics goes from foundation to physics, cooking, scene
 * and controllers; CleanupPhysics ends with a blank state, which makes the getters answer null.
 * After a scene unload, ResetSceneAfterUnload swaps an actor-free kit scene for a new one, while
 * the physics object and the two module materials live on. Scene queries look the scene up at call
 * time, so they follow that swap.
 */
#include "Runtime/Physics/PhysicsModule.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsHooks.h"
#include "Runtime/Physics/PhysicsKitGlue.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SceneRaycast.h"
#include "Runtime/Physics/SimulationFilter.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Transform/RuntimeSceneManager.h"

#include "platform/physicskit/KitPhysics.h"

#include <memory>
#include <vector>

namespace
{
// One constant feeds the foundation, physics and cooking calls, so the three cannot drift apart.
constexpr uint32_t kKitVersion = 0x03030100;
// Every kit message except debug and performance warnings reaches the log.
constexpr uint32_t kKitErrorLevel = ~(physicskit::kErrorDebugWarning | physicskit::kErrorPerfWarning);
constexpr int32_t kCookingTargetPlatformARM = 2;
// An awake without mode bits: what a rebuilt scene's materials and manager get.
constexpr AwakeFromLoadMode kPlainAwake = static_cast<AwakeFromLoadMode>(0);

// The queries run against the scene and settings of the moment.
class PhysicsSceneQueryHost final : public SceneQueryHost
{
public:
    SceneQueryContext GetSceneQueryContext() override
    {
        // Built anew for each query, because ResetSceneAfterUnload can replace the scene. Without
        // a manager the trigger setting keeps the context's default.
        SceneQueryContext context;
        context.scene = GetPhysicsScene();
        if (const PhysicsManager* manager = GetPhysicsManager())
            context.queriesHitTriggers = manager->GetQueriesHitTriggers();
        return context;
    }
    SceneQueryBuffers& GetSceneQueryBuffers() override { return m_Buffers; }
    GameObject* GetColliderHitOwner(const Collider& collider) override
    {
        // A hit on a collider attached to a body is credited to the body's game object, which may
        // be a parent of the collider's own.
        if (const Rigidbody* body = collider.GetAttachedRigidbody())
            return body->GetGameObjectPtr();
        return collider.GetGameObjectPtr();
    }

private:
    // One set is handed out by reference on every call, so all queries through this host share it.
    SceneQueryBuffers m_Buffers;
};

struct PhysicsModuleState
{
    physicskit::Foundation* foundation = nullptr;
    physicskit::Physics* physics = nullptr;
    physicskit::Cooking* cooking = nullptr;
    physicskit::Scene* scene = nullptr;
    physicskit::ControllerManager* controllers = nullptr;
    std::unique_ptr<PhysicsSceneQueryHost> queryHost;
    std::unique_ptr<SceneRaycast> raycast;
    // The first is the kit's default material; the second is frictionless
    // and fully bouncy.
    physicskit::Material* defaultMaterial = nullptr;
    physicskit::Material* bouncyMaterial = nullptr;
};

PhysicsModuleState& Module()
{
    // Built on first use, so the getters can run before InitializePhysics and answer null.
    static PhysicsModuleState state;
    return state;
}


void ResetAuxiliaryMaterial(physicskit::Material& material, float friction, float restitution)
{
    material.SetStaticFriction(friction);
    material.SetDynamicFriction(friction);
    material.SetRestitution(restitution);
}

void CreatePhysicsScene(bool adaptiveForce)
{
    PhysicsModuleState& state = Module();
    physicskit::SceneDesc desc;
    desc.gravity = {0.0f, -9.81f, 0.0f};
    desc.dispatcher = &GetPhysicsJobDispatcher();
    desc.filterShader = &PhysicsSimulationFilterShader;
    desc.flags = physicskit::kSceneEnableContinuousDetection | (adaptiveForce ? physicskit::kSceneAdaptiveForce : 0u);
    state.scene = state.physics->CreateScene(desc);
    // Null on the first creation, since InitializePhysics makes the controllers after this call.
    // On a rebuild the manager belongs to the old scene and has to be made again for the new one.
    if (state.controllers != nullptr)
    {
        state.controllers->Release();
        state.controllers = physicskit::CreateControllerManager(*state.scene);
    }
    state.scene->SetGravity(desc.gravity);

    // The two materials are made once and outlive scene rebuilds, so pointers from
    // GetDefaultKitMaterial stay valid; a rebuild only puts their friction and restitution back to
    // the starting values.
    if (state.defaultMaterial == nullptr)
    {
        state.defaultMaterial = state.physics->CreateMaterial(1.0f, 1.0f, 0.01f);
        state.bouncyMaterial = state.physics->CreateMaterial(0.0f, 0.0f, 1.0f);
    }
    else
    {
        ResetAuxiliaryMaterial(*state.defaultMaterial, 1.0f, 0.01f);
        ResetAuxiliaryMaterial(*state.bouncyMaterial, 0.0f, 1.0f);
    }
    state.bouncyMaterial->SetFlags(physicskit::Material::kDisableFriction);
}

void ReleasePhysicsScene()
{
    PhysicsModuleState& state = Module();
    if (state.scene != nullptr)
        state.scene->Release();
    // Cleared so that GetPhysicsScene answers null until a new scene is created.
    state.scene = nullptr;
}

std::vector<PhysicMaterial*> LoadedPhysicMaterials()
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    // The class ID filter is what makes the static_cast below hold.
    FindObjectsOfClassID(ClassID::PhysicMaterial, objects, false);
    std::vector<PhysicMaterial*> materials;
    for (Object* object : objects)
        materials.push_back(static_cast<PhysicMaterial*>(object));
    return materials;
}

// After a scene unload: a kit scene left without rigid actors is rebuilt,
// so nothing of the unloaded scene lingers in the kit.
void ResetSceneAfterUnload()
{
    PhysicsModuleState& state = Module();
    PhysicsManager* manager = GetPhysicsManager();
    if (state.physics == nullptr || state.scene == nullptr)
        return;
    // Recorded events go even when the scene itself is kept below.
    if (manager != nullptr)
        manager->GetEvents().Clear();
    state.scene->FetchResults(true);
    // A remaining rigid actor, dynamic or static, still lives in this scene, so the scene stays.
    if (state.scene->GetActorCount(physicskit::kActorRigidDynamic) > 0 ||
        state.scene->GetActorCount(physicskit::kActorRigidStatic) > 0)
        return;
    // The list is taken once, so the materials that lose their kit material here are the same ones
    // awakened after the rebuild.
    std::vector<PhysicMaterial*> materials = LoadedPhysicMaterials();
    for (PhysicMaterial* material : materials)
        material->ReleaseKitMaterial();
    state.scene->SetSimulationEventCallback(nullptr);
    ReleasePhysicsScene();
    CreatePhysicsScene(manager != nullptr && manager->GetEnableAdaptiveForce());
    if (manager != nullptr)
        state.scene->SetSimulationEventCallback(&manager->GetEvents());
    // Awakening waits for the new scene, because GetPhysicsScene answers null between the release
    // and the creation.
    for (PhysicMaterial* material : materials)
        material->AwakeFromLoad(kPlainAwake);
    if (manager != nullptr)
        manager->AwakeFromLoad(kPlainAwake);
}
} // namespace

void StepPhysicsScene(physicskit::Scene& scene, float dt)
{
    StepKitScene(scene, dt, GetSimulationCompletionTask());
}

physicskit::Physics* GetPhysicsSDK()
{
    return Module().physics;
}

physicskit::Scene* GetPhysicsScene()
{
    return Module().scene;
}

physicskit::Cooking* GetPhysicsCooking()
{
    return Module().cooking;
}

physicskit::Material* GetDefaultKitMaterial()
{
    return Module().defaultMaterial;
}

void InitializePhysics()
{
    PhysicsModuleState& state = Module();
    // The query objects are published before the kit starts, so they exist even when the start
    // fails; the context's scene is then null.
    state.queryHost = std::make_unique<PhysicsSceneQueryHost>();
    state.raycast = std::make_unique<SceneRaycast>(*state.queryHost);
    SetIRaycast(state.raycast.get());

    state.foundation =
        physicskit::CreateFoundation(kKitVersion, GetPhysicsKitAllocator(), GetPhysicsKitErrorStream());
    if (state.foundation == nullptr)
    {
        ReportLogMessage("Couldn't load physics", 0, "", 0, kLogModeError);
        return;
    }
    state.foundation->SetErrorLevel(kKitErrorLevel);
    state.physics = physicskit::CreatePhysics(kKitVersion, *state.foundation, physicskit::ToleranceScale{});
    // The foundation stays set on this path and is released by CleanupPhysics.
    if (state.physics == nullptr)
    {
        ReportLogMessage("Couldn't load physics", 0, "", 0, kLogModeError);
        return;
    }
    if (!physicskit::InitExtensions(*state.physics))
        ReportLogMessage("PxInitExtensions failed!", 0, "", 0, kLogModeError);
    physicskit::CookingParams cooking;
    cooking.targetPlatform = kCookingTargetPlatformARM;
    state.cooking = physicskit::CreateCooking(kKitVersion, *state.foundation, cooking);
    physicskit::InitVehicleSupport(*state.physics);
    CreatePhysicsScene(false);
    state.controllers = physicskit::CreateControllerManager(*state.scene);

    InstallPhysicsHooks();
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Register(&ResetSceneAfterUnload);
}

void CleanupPhysics()
{
    PhysicsModuleState& state = Module();
    // Withdrawn before it is destroyed. The raycast was built on the query host, so it goes before
    // the host.
    SetIRaycast(nullptr);
    state.raycast.reset();
    state.queryHost.reset();
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Unregister(&ResetSceneAfterUnload);
    RemovePhysicsHooks();
    if (state.physics != nullptr)
    {
        if (state.controllers != nullptr)
            state.controllers->Release();
        for (PhysicMaterial* material : LoadedPhysicMaterials())
            material->ReleaseKitMaterial();
        if (state.scene != nullptr)
            state.scene->SetSimulationEventCallback(nullptr);
        ReleasePhysicsScene();
        if (state.cooking != nullptr)
            state.cooking->Release();
        physicskit::CloseExtensions();
        physicskit::CloseVehicleSupport();
        state.physics->Release();
    }
    if (state.foundation != nullptr)
        state.foundation->Release();
    // A blank state makes the getters answer null again and drops the pointers to the two module
    // materials, so a later InitializePhysics creates new ones instead of resetting released ones.
    state = PhysicsModuleState{};
}
