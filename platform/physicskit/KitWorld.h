/*
 * Puts a physics interface on top of Bullet, with one discrete dynamics world per scene.
 * KitPhysics makes the scenes, materials, bodies and meshes and hands out the shape ids, which
 * become the keys under which a scene remembers pairs of shapes. Stepping is split in two:
 * Simulate takes the time step and a completion task, StepTask carries control into RunStep, and
 * the results are picked up afterwards through CheckResults and FetchResults. The touching pairs
 * are kept from one fetch to the next, so that a change of contact can be told from a lasting one.
 */
#pragma once

// The kit's physics object and scene over Bullet's world; internal to the kit.

#include "platform/physicskit/KitObjects.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <atomic>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace physicskit
{
class KitPhysics final : public Physics
{
public:
    KitPhysics(Foundation& foundation, const ToleranceScale& scale);
    ~KitPhysics() override;
    const ToleranceScale& GetToleranceScale() const override { return m_Scale; }
    Scene* CreateScene(const SceneDesc& desc) override;
    Material* CreateMaterial(float staticFriction, float dynamicFriction, float restitution) override;
    uint32_t GetMaterialCount() const override { return static_cast<uint32_t>(m_Materials.size()); }
    uint32_t GetMaterials(Material** buffer, uint32_t capacity) const override;
    RigidStatic* CreateRigidStatic(const Pose& pose) override;
    RigidDynamic* CreateRigidDynamic(const Pose& pose) override;
    ConvexMesh* CreateConvexMesh(InputStream& stream) override;
    TriangleMesh* CreateTriangleMesh(InputStream& stream) override;
    HeightField* CreateHeightField(const HeightFieldDesc& desc) override;
    void Release() override;

    Foundation& FoundationOf() { return m_Foundation; }
    // Increments before returning, so the first id is 1 and 0 is never the first shape's id. Ids
    // only grow and are not handed out again when a shape goes. The counter is a plain integer, so
    // calls must not overlap on several threads.
    uint64_t NextShapeId() { return ++m_LastShapeId; }
    void ForgetMaterial(KitMaterial& material);

private:
    // Held by reference, so the foundation has to outlive this object.
    Foundation& m_Foundation;
    ToleranceScale m_Scale;
    // Raw pointers: the vector frees no material by itself, and its size is the count
    // GetMaterialCount reports.
    std::vector<KitMaterial*> m_Materials;
    uint64_t m_LastShapeId = 0;
};

KitPhysics* GetKitPhysics();

// Two shape ids, the lower first.
using PairKey = std::pair<uint64_t, uint64_t>;

class KitScene final : public Scene
{
public:
    explicit KitScene(const SceneDesc& desc);
    ~KitScene() override;

    void AddActor(RigidActor& actor) override;
    void RemoveActor(RigidActor& actor, bool wakeTouching) override;
    uint32_t GetActorCount(ActorType type) const override;
    void SetGravity(const Vec3& gravity) override;
    Vec3 GetGravity() const override { return m_Gravity; }
    void SetBounceThresholdVelocity(float velocity) override { m_BounceThreshold = velocity; }
    float GetBounceThresholdVelocity() const override { return m_BounceThreshold; }
    void SetSimulationEventCallback(SimulationEventCallback* callback) override { m_Events = callback; }
    SimulationEventCallback* GetSimulationEventCallback() const override { return m_Events; }
    CpuDispatcher* GetDispatcher() const override { return m_Dispatcher; }
    void Simulate(float dt, LightTask* completion) override;
    bool CheckResults(bool block) override;
    bool FetchResults(bool block) override;
    bool Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallback& hits,
                 uint32_t hitFlags, const QueryFilterData& filterData, QueryFilterCallback* filterCallback) override;
    bool OverlapBox(const BoxGeometry& box, const Pose& pose, OverlapCallback& hits,
                    const QueryFilterData& filterData, QueryFilterCallback* filterCallback) override;
    void Release() override;

    btDiscreteDynamicsWorld& World() { return *m_World; }
    // A shape leaves the scene: its pairs report their loss with the shape
    // marked removed at the next fetch.
    void NoteShapeRemoved(const KitShape& shape);
    void NoteActorLeaving(KitActor& actor);
    // The filter shader's verdict for two objects; keeps each shape pair's flags.
    bool FilterObjects(const btCollisionObject& a, const btCollisionObject& b);
    void RunStep();

private:
    // What is known of one shape pair at one moment. A default Touch names no shapes, is not
    // touching and has no points.
    struct Touch
    {
        KitShape* shapes[2] = {nullptr, nullptr};
        bool trigger[2] = {false, false}; // kept for pairs whose shapes go away
        bool touching = false;
        uint32_t pairFlags = 0;
        uint32_t pointCount = 0;
        // Fixed room for kMaxPoints entries; pointCount must not exceed it.
        ContactPairPoint points[ContactPair::kMaxPoints];
    };

    // A member of the scene rather than a heap object, holding only a reference back to it. The
    // scene therefore has to stay alive until a submitted step is through.
    class StepTask final : public BaseTask
    {
    public:
        explicit StepTask(KitScene& scene) : m_Scene(scene) {}
        void Run() override { m_Scene.RunStep(); }
        const char* GetName() const override { return "Kit Step"; }
        void Release() override;

    private:
        KitScene& m_Scene;
    };

    void CollectTouches(std::map<PairKey, Touch>& touches);
    void ReportTransitions();
    void ReportSleepChanges();

    // Members are destroyed in reverse order, so the world goes before the solver, broadphase,
    // dispatcher and configuration it works with. Bullet's world uses the broadphase and
    // dispatcher in its own destructor, so keep this order.
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    // Bullet's collision dispatcher; the trailing underscore keeps it apart from m_Dispatcher, the
    // CPU dispatcher that GetDispatcher returns.
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher_;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btOverlapFilterCallback> m_PairFilter;

    FilterShader m_FilterShader;
    // This pointer and the members down to m_Flags have no default here, so the constructor has to
    // set them.
    CpuDispatcher* m_Dispatcher;
    SimulationEventCallback* m_Events;
    Vec3 m_Gravity;
    float m_BounceThreshold;
    uint32_t m_Flags;

    std::vector<KitActor*> m_Actors; // in the order added
    // Shapes 7 and 3 share the key (3, 7), whichever of them Bullet names first.
    std::map<PairKey, uint32_t> m_PairFlags;
    std::map<PairKey, Touch> m_Touching; // the pairs touching after the last fetch
    // Ids instead of pointers, so an entry stays meaningful after its shape is gone.
    std::set<uint64_t> m_RemovedShapes;

    StepTask m_StepTask{*this};
    LightTask* m_Completion = nullptr;
    // Run takes no arguments, so the time step reaches RunStep through this member.
    float m_StepDt = 0.0f;
    // Atomic because the step may run on another thread than the one asking for its results.
    std::atomic<bool> m_StepRunning{false};
    bool m_ResultsPending = false;
};
} // namespace physicskit
