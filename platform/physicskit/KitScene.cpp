/*
 * Runs a scene on a Bullet world: steps it, reports what changed and answers queries. Simulate
 * prepares the bodies and starts a step, inline or as a task; FetchResults waits for it if asked
 * and only then calls the event callbacks. During the step the broadphase filter records flags for
 * each accepted shape pair, and the fetch reads them to turn Bullet's manifolds into touches,
 * which it compares with those of the fetch before. Removed shapes are remembered by id, so their
 * lost touches can still be reported. Queries collect hits through the same shape lookup and
 * filters.
 */
#include "platform/physicskit/BulletConversions.h"
#include "platform/physicskit/KitMeshObjects.h"
#include "platform/physicskit/KitRayCast.h"
#include "platform/physicskit/KitWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace physicskit
{
namespace
{
// The kit shape a Bullet object (and, for a body's compound, a child index)
// stands for.
KitShape* ShapeOf(const btCollisionObject* object, int childIndex)
{
    // The user index tells which type the user pointer holds, so it has to be tested before either
    // cast.
    if (object->getUserIndex() == kObjectOfShape)
        return static_cast<KitShape*>(object->getUserPointer());
    if (object->getUserIndex() != kObjectOfBody)
        return nullptr;
    const std::vector<KitShape*>& children = static_cast<KitDynamic*>(object->getUserPointer())->ChildShapes();
    if (children.empty())
        return nullptr;
    // A triangle-mesh child reports its triangle, not its place: the first child then.
    return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex] : children[0];
}

// Every kit shape a Bullet object stands for.
void ShapesOf(const btCollisionObject* object, std::vector<KitShape*>& shapes)
{
    // Callers reuse their vectors, so the previous object's shapes have to go; an object with
    // neither mark leaves the list empty.
    shapes.clear();
    if (object->getUserIndex() == kObjectOfShape)
        shapes.push_back(static_cast<KitShape*>(object->getUserPointer()));
    else if (object->getUserIndex() == kObjectOfBody)
        shapes = static_cast<KitDynamic*>(object->getUserPointer())->ChildShapes();
}

float Combine(float a, float b, CombineMode mode)
{
    // For 0.2 and 0.8: min gives 0.2, multiply 0.16, max 0.8 and the average 0.5.
    switch (mode)
    {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return 0.5f * (a + b);
    }
}

// Bullet calls this for every new contact point of objects that ask for it
// (all of ours): the two materials meet by the stronger of their modes.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                      const btCollisionObjectWrapper* wrapper1, int, int index1)
{
    KitShape* shape0 = ShapeOf(wrapper0->getCollisionObject(), index0);
    KitShape* shape1 = ShapeOf(wrapper1->getCollisionObject(), index1);
    // Without a kit shape on both sides the point keeps the values Bullet combined itself.
    if (shape0 == nullptr || shape1 == nullptr)
        return false;
    const KitMaterial& a = shape0->MaterialOf();
    const KitMaterial& b = shape1->MaterialOf();
    bool frictionless = ((a.GetFlags() | b.GetFlags()) & Material::kDisableFriction) != 0;
    // The larger enumerator wins, so the order of the CombineMode values is the order of
    // precedence; reordering them changes how materials meet.
    CombineMode friction = std::max(a.GetFrictionCombineMode(), b.GetFrictionCombineMode());
    CombineMode restitution = std::max(a.GetRestitutionCombineMode(), b.GetRestitutionCombineMode());
    // A Bullet contact point has one sliding coefficient, which is filled from the dynamic
    // frictions; the static ones aren't read here. The disable flag on either material is enough
    // to make the pair frictionless.
    point.m_combinedFriction =
        frictionless ? 0.0f : Combine(a.GetDynamicFriction(), b.GetDynamicFriction(), friction);
    point.m_combinedRestitution = Combine(a.GetRestitution(), b.GetRestitution(), restitution);
    point.m_combinedRollingFriction = 0.0f;
    point.m_combinedSpinningFriction = 0.0f;
    return true;
}

// Bullet asks this when the bounds of two objects begin to overlap. The answer has a side effect:
// FilterObjects also records or erases the flags of each shape pair in the scene.
class PairFilter final : public btOverlapFilterCallback
{
public:
    explicit PairFilter(KitScene& scene) : m_Scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        return m_Scene.FilterObjects(*static_cast<btCollisionObject*>(proxy0->m_clientObject),
                                     *static_cast<btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    KitScene& m_Scene;
};

PairKey KeyOf(const KitShape& a, const KitShape& b)
{
    // Lower id first, so shapes 7 and 3 give (3, 7) whichever way round Bullet names them. Code
    // that pairs shapes with a key has to use the same order.
    return a.GetId() < b.GetId() ? PairKey(a.GetId(), b.GetId()) : PairKey(b.GetId(), a.GetId());
}

bool IsStaticOrKinematic(uint32_t attributes)
{
    // A kinematic body counts as unmoved by contacts even when its dynamic bit is set.
    return (attributes & kFilterObjectDynamic) == 0 || (attributes & kFilterObjectKinematic) != 0;
}

// The query side of a shape: whether the query's flags and pre-filter let it
// through, and as which kind of hit.
QueryHitType PreFilter(const KitShape& shape, const QueryFilterData& filterData, QueryFilterCallback* callback,
                       uint32_t& hitFlags)
{
    if ((shape.GetFlags() & kShapeSceneQuery) == 0)
        return kQueryHitNone;
    uint32_t kind = shape.Owner().IsDynamic() ? kQueryDynamic : kQueryStatic;
    if ((filterData.flags & kind) == 0)
        return kQueryHitNone;
    // The callback gets hitFlags by reference and may change them for this shape. Without a
    // callback, or without its flag in the query, each shape that got this far blocks.
    if ((filterData.flags & kQueryPreFilter) != 0 && callback != nullptr)
        return callback->PreFilter(filterData.data, shape, shape.Owner().Self(), hitFlags);
    return kQueryHitBlock;
}

bool AnyShapePasses(const btCollisionObject* object, const QueryFilterData& filterData,
                    QueryFilterCallback* callback, uint32_t hitFlags, std::vector<KitShape*>& scratch)
{
    // One passing shape lets the whole object through, so each hit is filtered again by its own
    // shape later. The pre-filter can thus run more than once for a shape in one query and should
    // answer the same each time. Changes it makes to the flags are dropped here, as hitFlags is a
    // copy.
    ShapesOf(object, scratch);
    for (KitShape* shape : scratch)
        if (PreFilter(*shape, filterData, callback, hitFlags) != kQueryHitNone)
            return true;
    return false;
}

// u and v of the point on triangle (a, b, c): point = (1 - u - v) a + u b + v c.
void Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c, float& u, float& v)
{
    // Solves the two equations that the dot products with both edges give. For a = (0, 0, 0), b =
    // (2, 0, 0), c = (0, 2, 0) and p = (0.5, 1, 0) the denominator is 16, u = 4 / 16 = 0.25 and v
    // = 8 / 16 = 0.5.
    btVector3 e1 = b - a, e2 = c - a, d = p - a;
    float d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), dp1 = d.dot(e1), dp2 = d.dot(e2);
    float denominator = d11 * d22 - d12 * d12;
    // A triangle without area has no unique answer and reports its first corner.
    if (denominator == 0.0f)
    {
        u = v = 0.0f;
        return;
    }
    u = (d22 * dp1 - d12 * dp2) / denominator;
    v = (d11 * dp2 - d12 * dp1) / denominator;
}

// Keeps the closest blocking hit and a list of touches. Only a block shortens the ray; a touch
// leaves m_closestHitFraction alone, so shapes behind it are still found. The list is unsorted and
// may hold touches beyond the final block, which Raycast removes.
class RayCollector final : public btCollisionWorld::RayResultCallback
{
public:
    RayCollector(const btVector3& from, const btVector3& to, float length, uint32_t hitFlags,
                 const QueryFilterData& filterData, QueryFilterCallback* callback)
        : m_From(from), m_To(to), m_Length(length), m_HitFlags(hitFlags), m_FilterData(filterData),
          m_Callback(callback)
    {
        // GJK's convex cast lands on boxes and hulls far closer than the default.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Bullet walks every box along the whole ray: one beyond the closest
        // blocking hit so far cannot matter.
        if (EntryFraction(proxy->m_aabbMin, proxy->m_aabbMax) > m_closestHitFraction)
            return false;
        return AnyShapePasses(static_cast<btCollisionObject*>(proxy->m_clientObject), m_FilterData, m_Callback,
                              m_HitFlags, m_Scratch);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject* object = result.m_collisionObject;
        // Shape part -1 marks the index as a compound child's, as the casts in CastRayThroughWorld
        // write it; any other part means a triangle of a mesh.
        int triangle = -1, child = -1;
        if (result.m_localShapeInfo != nullptr)
        {
            if (result.m_localShapeInfo->m_shapePart == -1)
                child = result.m_localShapeInfo->m_triangleIndex;
            else
                triangle = result.m_localShapeInfo->m_triangleIndex;
        }
        KitShape* shape = ShapeOf(object, child);
        if (shape == nullptr)
            return m_closestHitFraction;
        // A fresh copy for each hit, so that flags changed by the pre-filter for one shape don't
        // carry over to the next.
        uint32_t hitFlags = m_HitFlags;
        QueryHitType type = PreFilter(*shape, m_FilterData, m_Callback, hitFlags);
        if (type == kQueryHitNone)
            return m_closestHitFraction;

        RaycastHit hit;
        hit.shape = shape;
        hit.actor = &shape->Owner().Self();
        // The fraction runs along the whole segment, so it gives both the point and, times the
        // length, the distance: 0.25 of a ray of 40 is a hit at 10.
        btVector3 point = m_From.lerp(m_To, result.m_hitFraction);
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A ray that starts inside a box arrives with a zero normal, which can't be normalised; it
        // gets the direction back along the ray.
        normal = normal.length2() > 0.0f ? normal.normalized() : (m_From - m_To).normalized();
        hit.position = FromBullet(point);
        hit.normal = FromBullet(normal);
        hit.distance = result.m_hitFraction * m_Length;
        hit.flags = hitFlags;
        if (shape->GetGeometryType() == kGeometryTriangleMesh && triangle >= 0)
            FillTriangle(*shape, *object, static_cast<uint32_t>(triangle), point, hit);
        // The post-filter sees the finished hit, triangle data included, and its answer replaces
        // the pre-filter's. It has to run before the block is stored, or a hit it rejects would
        // already have shortened the ray.
        if ((m_FilterData.flags & kQueryPostFilter) != 0 && m_Callback != nullptr)
            type = m_Callback->PostFilter(m_FilterData.data, hit);
        if (type == kQueryHitBlock)
        {
            // Of two blocks at the same distance the first one stays.
            if (!hasBlock || hit.distance < block.distance)
            {
                block = hit;
                hasBlock = true;
                m_closestHitFraction = result.m_hitFraction;
            }
        }
        else if (type == kQueryHitTouch)
            touches.push_back(hit);
        // Tells the caster how far it still has to look; rejected hits and touches leave this
        // unchanged.
        return m_closestHitFraction;
    }

    RaycastHit block;
    bool hasBlock = false;
    std::vector<RaycastHit> touches;

private:
    // Where along the ray (0 at its start, 1 at its end) it enters the box.
    float EntryFraction(const btVector3& minimum, const btVector3& maximum) const
    {
        // World bounds are never rotated, so moving the centre to the origin is enough to reach
        // the frame SegmentMeetsBox expects. A miss answers 2, which is beyond any fraction on the
        // ray and so fails the test in needsCollision.
        const btVector3 centre = (minimum + maximum) * 0.5f;
        btScalar fraction;
        btVector3 normal;
        return SegmentMeetsBox(m_From - centre, m_To - centre, (maximum - minimum) * 0.5f, fraction, normal)
                   ? fraction
                   : 2.0f;
    }

    static void FillTriangle(const KitShape& shape, const btCollisionObject& object, uint32_t triangle,
                             const btVector3& point, RaycastHit& hit)
    {
        const TriangleMeshGeometry& geometry = shape.GetGeometry().Triangles();
        const TriangleMesh& mesh = *geometry.mesh;
        // An index beyond the mesh leaves the face and the coordinates at what RaycastHit starts
        // with.
        if (triangle >= mesh.GetTriangleCount())
            return;
        // Only the reported face goes through the remap table; the corners are read with the index
        // as Bullet gave it.
        hit.faceIndex = mesh.GetTrianglesRemap()[triangle];
        const uint16_t* corners = mesh.GetTriangles() + 3 * triangle;
        // Corners are scaled in the mesh's frame first and then placed by the object, because the
        // hit point is in world space.
        btVector3 world[3];
        for (int i = 0; i < 3; ++i)
            world[i] = object.getWorldTransform() * (ToBullet(mesh.GetVertices()[corners[i]]) * ToBullet(geometry.scale));
        Barycentric(point, world[0], world[1], world[2], hit.u, hit.v);
    }

    btVector3 m_From, m_To;
    float m_Length;
    uint32_t m_HitFlags;
    QueryFilterData m_FilterData;
    QueryFilterCallback* m_Callback;
    mutable std::vector<KitShape*> m_Scratch;
};

// Gathers each shape that the probe box meets, once. Bullet can report several points for one
// shape, so m_Seen remembers those already dealt with.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback
{
public:
    OverlapCollector(const btCollisionObject& probe, const QueryFilterData& filterData, QueryFilterCallback* callback)
        : m_Probe(probe), m_FilterData(filterData), m_Callback(callback)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return AnyShapePasses(static_cast<btCollisionObject*>(proxy->m_clientObject), m_FilterData, m_Callback, 0,
                              m_Scratch);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override
    {
        // Bullet also reports points where the surfaces are merely close; a distance of 0 is a
        // touch and counts.
        if (point.getDistance() > 0.0f)
            return 0.0f;
        // Bullet may put the probe on either side of the pair, so the other side has to be worked
        // out for each point.
        bool probeFirst = wrapper0->getCollisionObject() == &m_Probe;
        KitShape* shape = probeFirst ? ShapeOf(wrapper1->getCollisionObject(), index1)
                                     : ShapeOf(wrapper0->getCollisionObject(), index0);
        if (shape == nullptr || std::find(m_Seen.begin(), m_Seen.end(), shape) != m_Seen.end())
            return 0.0f;
        uint32_t hitFlags = 0;
        // Marked before filtering, so a shape that is turned down isn't put to the filter again
        // for its next point.
        m_Seen.push_back(shape);
        if (PreFilter(*shape, m_FilterData, m_Callback, hitFlags) != kQueryHitNone)
            hits.push_back(OverlapHit{shape, &shape->Owner().Self()});
        return 0.0f;
    }

    std::vector<OverlapHit> hits;

private:
    const btCollisionObject& m_Probe;
    QueryFilterData m_FilterData;
    QueryFilterCallback* m_Callback;
    std::vector<KitShape*> m_Seen;
    mutable std::vector<KitShape*> m_Scratch;
};

// Hands hits to a callback in buffer-sized runs.
template <typename Hit, typename Callback>
void DeliverTouches(const std::vector<Hit>& found, Callback& callback)
{
    callback.touchCount = 0;
    // With no buffer the hits are dropped here, yet the queries still answer true, since they look
    // at their own lists.
    if (callback.maxTouches == 0 || callback.touches == nullptr)
        return;
    // Ten hits and a buffer of 4 come as runs of 4, 4 and 2. The buffer is overwritten by each
    // run, so the callback has to take what it needs before returning; false ends the delivery.
    for (size_t start = 0; start < found.size(); start += callback.maxTouches)
    {
        uint32_t count = static_cast<uint32_t>(std::min<size_t>(callback.maxTouches, found.size() - start));
        std::copy_n(found.begin() + start, count, callback.touches);
        callback.touchCount = count;
        if (!callback.ProcessTouches(callback.touches, count))
            return;
    }
}
} // namespace

void KitScene::StepTask::Release()
{
    // The completion is taken out of the scene before the running flag falls. From that moment a
    // waiting thread may fetch, start another step or delete the scene, so nothing after the store
    // may touch a member. The reference is dropped last, so whatever waits on the completion finds
    // the step finished.
    LightTask* completion = m_Scene.m_Completion;
    m_Scene.m_Completion = nullptr;
    m_Scene.m_StepRunning.store(false);
    if (completion != nullptr)
        completion->RemoveReference();
}

KitScene::KitScene(const SceneDesc& desc)
    : m_FilterShader(desc.filterShader), m_Dispatcher(desc.dispatcher), m_Events(desc.eventCallback),
      m_Gravity(desc.gravity), m_BounceThreshold(desc.bounceThresholdVelocity)
{
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    // Two dispatchers with almost the same name: this one is Bullet's and finds contacts, while
    // m_Dispatcher takes the step task. The world holds bare pointers to this and the other parts,
    // so they have to outlive it.
    m_Dispatcher_ = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher_.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Configuration.get());
    // Installed while the world is still empty, so no pair can form without being filtered.
    m_PairFilter = std::make_unique<PairFilter>(*this);
    m_Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_PairFilter.get());
    // Bodies carry their own gravity; resting objects are placed by the kit.
    m_World->setGravity(btVector3(0, 0, 0));
    // Bullet then refreshes only the bounds of active objects. The contact callback set next is a
    // Bullet global, shared by all scenes.
    m_World->setForceUpdateAllAabbs(false);
    gContactAddedCallback = CombineMaterials;
}

KitScene::~KitScene()
{
    // Runs while the world still exists, as members are destroyed only after this body. The actors
    // are detached, not deleted, and no loss of touch is reported for them.
    for (KitActor* actor : m_Actors)
    {
        actor->RemoveFromWorld();
        actor->SetScene(nullptr);
    }
}

void KitScene::Release()
{
    // Waits for a running step, which still uses the world. A step not yet fetched has its events
    // delivered here, so the event callback must still be alive.
    FetchResults(true);
    delete this;
}

void KitScene::AddActor(RigidActor& actor)
{
    // The type picks the concrete class, because the way from RigidActor to KitActor leads through
    // it.
    KitActor& kit = actor.GetType() == kActorRigidStatic ? static_cast<KitActor&>(static_cast<KitStatic&>(actor))
                                                         : static_cast<KitActor&>(static_cast<KitDynamic&>(actor));
    if (kit.SceneOf() != nullptr)
    {
        GetKitPhysics()->FoundationOf().Report(kErrorInvalidOperation, __FILE__, __LINE__,
                                               "Scene::AddActor: the actor is in a scene already");
        return;
    }
    // The scene is set before the actor enters the world; RemoveActor undoes the two in reverse
    // order.
    kit.SetScene(this);
    kit.AddToWorld();
    m_Actors.push_back(&kit);
}

void KitScene::RemoveActor(RigidActor& actor, bool wakeTouching)
{
    KitActor& kit = actor.GetType() == kActorRigidStatic ? static_cast<KitActor&>(static_cast<KitStatic&>(actor))
                                                         : static_cast<KitActor&>(static_cast<KitDynamic&>(actor));
    // An actor of another scene, or of none, is ignored. This also makes sure that the search at
    // the end finds the actor, since erasing the end iterator would be undefined.
    if (kit.SceneOf() != this)
        return;
    // Neighbours are woken while the actor is still in the world, and its shapes are noted while
    // it still lists them.
    if (wakeTouching)
        kit.WakeTouching();
    NoteActorLeaving(kit);
    kit.RemoveFromWorld();
    kit.SetScene(nullptr);
    m_Actors.erase(std::find(m_Actors.begin(), m_Actors.end(), &kit));
}

uint32_t KitScene::GetActorCount(ActorType type) const
{
    return static_cast<uint32_t>(std::count_if(m_Actors.begin(), m_Actors.end(), [type](const KitActor* actor) {
        return actor->Self().GetType() == type;
    }));
}

void KitScene::SetGravity(const Vec3& gravity)
{
    // The Bullet world's own gravity stays zero, so storing the value isn't enough: each dynamic
    // body has to be given it anew.
    m_Gravity = gravity;
    for (KitActor* actor : m_Actors)
        if (actor->IsDynamic())
            static_cast<KitDynamic*>(actor)->ApplyMassToBody();
}

void KitScene::NoteShapeRemoved(const KitShape& shape)
{
    // The id is kept rather than the pointer, because the shape may be gone by the time the next
    // fetch reports its lost touches.
    m_RemovedShapes.insert(shape.GetId());
}

void KitScene::NoteActorLeaving(KitActor& actor)
{
    for (KitShape* shape : actor.Shapes())
        NoteShapeRemoved(*shape);
}

bool KitScene::FilterObjects(const btCollisionObject& a, const btCollisionObject& b)
{
    // Kept between calls to spare allocations, and separate for each thread because the filter can
    // run within a step on a worker.
    thread_local std::vector<KitShape*> shapesA, shapesB;
    ShapesOf(&a, shapesA);
    ShapesOf(&b, shapesB);
    bool anyPair = false;
    for (KitShape* shapeA : shapesA)
        for (KitShape* shapeB : shapesB)
        {
            // Shapes of one body never meet each other.
            if (&shapeA->Owner() == &shapeB->Owner())
                continue;
            uint32_t attributesA = shapeA->FilterAttributes(), attributesB = shapeB->FilterAttributes();
            // A shape that neither simulates nor triggers, such as one used only for queries,
            // pairs with nothing.
            bool takesPart = (shapeA->Simulates() || shapeA->IsTrigger()) && (shapeB->Simulates() || shapeB->IsTrigger());
            bool eitherTrigger = shapeA->IsTrigger() || shapeB->IsTrigger();
            bool bothResting = (attributesA & kFilterObjectDynamic) == 0 && (attributesB & kFilterObjectDynamic) == 0;
            // Solid pairs need a moving body; trigger pairs a body of any kind.
            bool needsPair = eitherTrigger ? !bothResting
                                           : !(IsStaticOrKinematic(attributesA) && IsStaticOrKinematic(attributesB));
            // A solid kinematic body against a static one needs no pair, but a kinematic trigger
            // against a static shape does. Two static shapes never pair, trigger or not.
            PairKey key = KeyOf(*shapeA, *shapeB);
            // These flags stand when there is no filter shader: contacts are solved but no event
            // is asked for.
            uint32_t pairFlags = kPairSolveContact | kPairDetectDiscreteContact;
            uint32_t verdict = kFilterDefault;
            if (takesPart && needsPair && m_FilterShader != nullptr)
            {
                // With a shader the pair starts with no flags, so it gets just what the shader
                // sets.
                pairFlags = 0;
                verdict = m_FilterShader(attributesA, shapeA->GetSimulationFilterData(), attributesB,
                                         shapeB->GetSimulationFilterData(), pairFlags);
            }
            if (!takesPart || !needsPair || (verdict & (kFilterKill | kFilterSuppress)) != 0)
            {
                // Kill and suppress are treated alike. Erasing drops what an earlier answer
                // allowed, and a pair without an entry is skipped by CollectTouches.
                m_PairFlags.erase(key);
                continue;
            }
            m_PairFlags[key] = pairFlags;
            anyPair = true;
        }
    // Bullet takes or leaves the two objects as a whole, so one accepted shape pair is enough to
    // let them through.
    return anyPair;
}

void KitScene::Simulate(float dt, LightTask* completion)
{
    if (m_StepRunning.load())
    {
        GetKitPhysics()->FoundationOf().Report(kErrorInvalidOperation, __FILE__, __LINE__,
                                               "Scene::Simulate: the previous step was not fetched");
        return;
    }
    // A NaN step turns every pose into NaN for good; zero, negative and
    // infinite steps mean nothing either.
    if (!(dt > 0.0f) || !std::isfinite(dt))
    {
        GetKitPhysics()->FoundationOf().Report(kErrorInvalidParameter, __FILE__, __LINE__,
                                               "Scene::Simulate: the step must last a positive, finite time");
        return;
    }
    // Bullet has one iteration count for the whole world, so the most demanding body sets it:
    // bodies asking for 4 and 12 are all solved with 12. A scene without bodies uses 1.
    uint32_t iterations = 1;
    for (KitActor* actor : m_Actors)
        if (actor->IsDynamic())
        {
            auto* body = static_cast<KitDynamic*>(actor);
            body->PrepareStep(dt);
            iterations = std::max(iterations, body->PositionIterations());
        }
    btContactSolverInfo& solver = m_World->getSolverInfo();
    solver.m_numIterations = static_cast<int>(iterations);
    solver.m_restitutionVelocityThreshold = m_BounceThreshold;

    m_StepDt = dt;
    // The reference taken here is given back in StepTask::Release, so the completion can't finish
    // before the step does.
    m_Completion = completion;
    if (completion != nullptr)
        completion->AddReference();
    // Both flags have to be set before the task is submitted. A worker may finish before
    // SubmitTask returns, and a running flag raised after that would never fall, leaving a
    // blocking fetch waiting for ever.
    m_ResultsPending = true;
    m_StepRunning.store(true);
    if (m_Dispatcher != nullptr)
        m_Dispatcher->SubmitTask(m_StepTask);
    else
    {
        // Without a dispatcher the step is over when Simulate returns, though its events still
        // wait for the fetch.
        RunStep();
        m_StepTask.Release();
    }
}

// May run on a worker thread, so it leaves the event callbacks to FetchResults. The filter shader,
// however, can be called from within the step.
void KitScene::RunStep()
{
    // One step of exactly dt: no substeps, no interpolation of our own.
    m_World->stepSimulation(m_StepDt, 0, m_StepDt);
    // FinishStep has to follow the solver and come before the bounds are refreshed, so that these
    // match the final poses.
    for (KitActor* actor : m_Actors)
        if (actor->IsDynamic())
            static_cast<KitDynamic*>(actor)->FinishStep();
    // Queries between steps see where the bodies went.
    m_World->updateAabbs();
}

bool KitScene::CheckResults(bool block)
{
    // Gives up its time slice while it waits but doesn't sleep. With no step running it answers
    // true at once, even if none was ever started.
    while (block && m_StepRunning.load())
        std::this_thread::yield();
    return !m_StepRunning.load();
}

bool KitScene::FetchResults(bool block)
{
    if (!CheckResults(block))
        return false;
    if (!m_ResultsPending)
        return true;
    // Cleared before the callbacks run, so a fetch made from inside one returns at once and
    // doesn't report the same step twice.
    m_ResultsPending = false;
    // Shapes the callbacks remove stay marked until the fetch that reports
    // their pairs' loss.
    std::set<uint64_t> reported = m_RemovedShapes;
    ReportTransitions();
    ReportSleepChanges();
    // If shape 5 was removed before this fetch and shape 9 by a contact callback during it, 5 is
    // forgotten here and 9 stays marked for the next one.
    for (uint64_t id : reported)
        m_RemovedShapes.erase(id);
    return true;
}

// Merges manifold points by shape pair, since one manifold of two bodies can hold points of
// several child shapes and one shape pair can have points in several manifolds.
void KitScene::CollectTouches(std::map<PairKey, Touch>& touches)
{
    btDispatcher& dispatcher = *m_World->getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            KitShape* shape0 = ShapeOf(manifold->getBody0(), point.m_index0);
            KitShape* shape1 = ShapeOf(manifold->getBody1(), point.m_index1);
            if (shape0 == nullptr || shape1 == nullptr || shape0 == shape1)
                continue;
            PairKey key = KeyOf(*shape0, *shape1);
            auto flags = m_PairFlags.find(key);
            // Bullet let the two objects through for the sake of another shape pair; this one was
            // refused by the filter.
            if (flags == m_PairFlags.end())
                continue;
            bool trigger = shape0->IsTrigger() || shape1->IsTrigger();
            // With contact offsets of 0.02 each, solid shapes 0.03 apart already count as
            // touching, whereas a trigger needs a distance of 0 or less.
            float reach = trigger ? 0.0f : shape0->GetContactOffset() + shape1->GetContactOffset();
            if (point.getDistance() > reach)
                continue;
            bool swapped = shape0->GetId() > shape1->GetId();
            Touch& touch = touches[key];
            // Lower id first, in step with the key, so that shapes[0] belongs to key.first in the
            // reports.
            touch.shapes[0] = swapped ? shape1 : shape0;
            touch.shapes[1] = swapped ? shape0 : shape1;
            // Noted now because a lost touch is reported from this record later, when the shape
            // itself may be gone.
            touch.trigger[0] = touch.shapes[0]->IsTrigger();
            touch.trigger[1] = touch.shapes[1]->IsTrigger();
            touch.touching = true;
            touch.pairFlags = flags->second;
            // A full record drops further points, but the pair still counts as touching.
            if (touch.pointCount == ContactPair::kMaxPoints)
                continue;
            // Bullet's normal points from body 1 to body 0, ours from shape 1 to shape 0.
            ContactPairPoint& out = touch.points[touch.pointCount++];
            btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            out.position = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            out.normal = FromBullet(normal);
            out.separation = point.getDistance();
            out.impulse = point.getAppliedImpulse();
        }
    }
}

// Compares the touches of this step with those of the last one. Contacts are reported during the
// walk, one call for each pair, while triggers are gathered and sent as one batch afterwards. Any
// callback may remove shapes, so pointers are checked against m_RemovedShapes anew before each
// use.
void KitScene::ReportTransitions()
{
    std::map<PairKey, Touch> current;
    CollectTouches(current);
    std::vector<TriggerPair> triggers;

    // A removed shape's pointer is never looked at, not even cast.
    auto shapeOrRemoved = [this]<typename ShapeType>(ShapeType* shape, uint64_t id) -> ShapeType* {
        return m_RemovedShapes.count(id) ? nullptr : shape;
    };
    auto awake = [](const KitShape* shape) {
        // The test for a dynamic owner has to come first, as the cast is valid only for one; a
        // static shape is never awake.
        return shape->Owner().IsDynamic() && !static_cast<const KitDynamic&>(shape->Owner()).IsSleeping();
    };
    auto report = [&](const PairKey& key, const Touch& touch, uint32_t event) {
        // Only events that the filter put in the pair's flags are sent.
        if ((touch.pairFlags & event) == 0)
            return;
        KitShape* shape0 = shapeOrRemoved(touch.shapes[0], key.first);
        KitShape* shape1 = shapeOrRemoved(touch.shapes[1], key.second);
        // A shape an earlier callback removed reports its loss at the next fetch.
        if (event == kPairNotifyTouchPersists && (shape0 == nullptr || shape1 == nullptr))
            return;
        // A pair at rest (no body of it awake) keeps touching without news.
        if (event == kPairNotifyTouchPersists && !awake(shape0) && !awake(shape1))
            return;
        bool trigger0 = touch.trigger[0], trigger1 = touch.trigger[1];
        if (trigger0 || trigger1)
        {
            if (event == kPairNotifyTouchPersists)
                return;
            // The trigger comes first; of two triggers the lower id.
            bool otherFirst = !trigger0 && trigger1;
            // Shapes and actors are looked up at delivery: a contact callback
            // before it may remove them.
            TriggerPair pair;
            // With solid shape 3 and trigger 8 the key is (3, 8) and otherFirst is true, so 8
            // becomes the trigger id and 3 the other. The ids stay usable even when a pointer is
            // null.
            pair.triggerShape = otherFirst ? shape1 : shape0;
            pair.otherShape = otherFirst ? shape0 : shape1;
            pair.triggerShapeId = otherFirst ? key.second : key.first;
            pair.otherShapeId = otherFirst ? key.first : key.second;
            pair.status = event;
            triggers.push_back(pair);
            return;
        }
        if (m_Events == nullptr)
            return;
        ContactPairHeader header;
        ContactPair pair;
        KitShape* shapes[2] = {shape0, shape1};
        for (int side = 0; side < 2; ++side)
        {
            pair.shapes[side] = shapes[side];
            pair.shapeIds[side] = side == 0 ? key.first : key.second;
            // The actor is reached through the shape, so a removed shape leaves its actor null too
            // and both flags are set.
            header.actors[side] = shapes[side] != nullptr ? shapes[side]->GetActor() : nullptr;
            if (shapes[side] == nullptr)
            {
                pair.flags |= side == 0 ? ContactPair::kRemovedShape0 : ContactPair::kRemovedShape1;
                header.flags |= side == 0 ? ContactPairHeader::kRemovedActor0 : ContactPairHeader::kRemovedActor1;
            }
        }
        pair.events = event;
        // A lost touch carries no points: its record dates from an earlier step.
        if (event != kPairNotifyTouchLost && (touch.pairFlags & kPairNotifyContactPoints) != 0)
        {
            pair.pointCount = touch.pointCount;
            std::copy_n(touch.points, touch.pointCount, pair.points);
            pair.flags |= ContactPair::kHasImpulses;
        }
        m_Events->OnContact(header, &pair, 1);
    };

    // Both maps are in key order: walk them together.
    auto before = m_Touching.begin();
    auto now = current.begin();
    // With (1, 2) and (3, 4) before and (3, 4) and (5, 6) now, the walk reports (1, 2) lost, (3,
    // 4) persisting and (5, 6) found.
    while (before != m_Touching.end() || now != current.end())
    {
        if (now == current.end() || (before != m_Touching.end() && before->first < now->first))
        {
            report(before->first, before->second, kPairNotifyTouchLost);
            ++before;
        }
        else if (before == m_Touching.end() || now->first < before->first)
        {
            report(now->first, now->second, kPairNotifyTouchFound);
            ++now;
        }
        else
        {
            // Uses the new record, whose points and flags are those of this step.
            report(now->first, now->second, kPairNotifyTouchPersists);
            ++before;
            ++now;
        }
    }
    // Replaced only after the walk, which reads the old map, and even when nobody listens, so the
    // next comparison starts from this step.
    m_Touching = std::move(current);
    if (triggers.empty() || m_Events == nullptr)
        return;
    for (TriggerPair& pair : triggers)
    {
        // Checked a second time, since a contact callback may have removed the shape after the
        // pair was queued.
        pair.triggerShape = shapeOrRemoved(pair.triggerShape, pair.triggerShapeId);
        pair.otherShape = shapeOrRemoved(pair.otherShape, pair.otherShapeId);
        pair.triggerActor = pair.triggerShape != nullptr ? pair.triggerShape->GetActor() : nullptr;
        pair.otherActor = pair.otherShape != nullptr ? pair.otherShape->GetActor() : nullptr;
        pair.flags = (pair.triggerShape == nullptr ? uint32_t(TriggerPair::kRemovedTriggerShape) : 0u) |
                     (pair.otherShape == nullptr ? uint32_t(TriggerPair::kRemovedOtherShape) : 0u);
    }
    m_Events->OnTrigger(triggers.data(), static_cast<uint32_t>(triggers.size()));
}

void KitScene::ReportSleepChanges()
{
    // Wakes first; the sleeps are gathered after the wake callback, which may
    // release bodies.
    for (bool sleeping : {false, true})
    {
        std::vector<RigidActor*> changed;
        for (KitActor* actor : m_Actors)
        {
            if (!actor->IsDynamic())
                continue;
            auto* body = static_cast<KitDynamic*>(actor);
            // m_WasSleeping holds the state last noted, so a body that woke and fell asleep again
            // between two fetches isn't reported. One that the wake callback puts to sleep is
            // caught by the second pass.
            if (body->IsSleeping() != sleeping || body->m_WasSleeping == sleeping)
                continue;
            // Updated even without an event callback, and before the call, so a change is counted
            // once.
            body->m_WasSleeping = sleeping;
            changed.push_back(body);
        }
        if (m_Events == nullptr || changed.empty())
            continue;
        if (sleeping)
            m_Events->OnSleep(changed.data(), static_cast<uint32_t>(changed.size()));
        else
            m_Events->OnWake(changed.data(), static_cast<uint32_t>(changed.size()));
    }
}

bool KitScene::Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallback& hits,
                       uint32_t hitFlags, const QueryFilterData& filterData, QueryFilterCallback* filterCallback)
{
    // Reset before the first return, so a refused ray can't leave an earlier result in the
    // callback.
    hits.hasBlock = false;
    hits.touchCount = 0;
    // Written as a negation so that a NaN distance is refused as well; an infinite one passes and
    // is capped below.
    if (!(distance > 0.0f) || !IsFinite(origin) || !IsFinite(unitDirection))
        return false;
    // Bullet's rays are segments; a far end beyond the world is still finite.
    float length = std::min(distance, 1e18f);
    // At 1e18 the squared length is 1e36, still under a float's limit of about 3.4e38, so the
    // segment can be normalised.
    btVector3 from = ToBullet(origin);
    btVector3 to = from + ToBullet(unitDirection) * length;
    RayCollector collector(from, to, length, hitFlags, filterData, filterCallback);
    CastRayThroughWorld(*m_World, from, to, collector);

    std::vector<RaycastHit>& touches = collector.touches;
    // Hits arrive in the order of the broadphase walk; a stable sort keeps that order among equal
    // distances.
    std::stable_sort(touches.begin(), touches.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (collector.hasBlock)
    {
        // With a block at 5, touches at 2, 5 and 7 shrink to the one at 2: a touch level with the
        // block goes too.
        float limit = collector.block.distance;
        touches.erase(std::remove_if(touches.begin(), touches.end(),
                                     [limit](const RaycastHit& hit) { return hit.distance >= limit; }),
                      touches.end());
        hits.block = collector.block;
        hits.hasBlock = true;
    }
    DeliverTouches(touches, hits);
    return hits.hasBlock || !touches.empty();
}

bool KitScene::OverlapBox(const BoxGeometry& box, const Pose& pose, OverlapCallback& hits,
                          const QueryFilterData& filterData, QueryFilterCallback* filterCallback)
{
    hits.touchCount = 0;
    btBoxShape shape(ToBullet(box.halfExtents));
    // The probe is never added to the world, so it can live on the stack and be tested without
    // disturbing the simulation.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(pose));
    OverlapCollector collector(probe, filterData, filterCallback);
    m_World->contactTest(&probe, collector);
    DeliverTouches(collector.hits, hits);
    // Counts what was found, not what was delivered, so a callback without a buffer can still ask
    // whether the box meets anything.
    return !collector.hits.empty();
}
} // namespace physicskit
