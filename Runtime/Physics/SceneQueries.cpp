/*
 * Answers ray queries against the kit's scene: the closest hit, all hits along one ray, or the
 * nearest hit for many segments in one batch. The single-ray queries let the kit do the search and
 * steer it through CastFilter, whose hit type decides between one blocking hit and a list of
 * touches. The batch instead runs one box overlap around its segments to gather candidate shapes,
 * then tests segments against those shapes directly. Results are converted from kit types to
 * engine records on the way out, and without a scene the queries find nothing.
 */
#include "Runtime/Physics/SceneQueries.h"

#include "Runtime/BaseClasses/Component.h"
#include "platform/physicskit/KitScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using physicskit::Bounds3;
using physicskit::BoxGeometry;
using physicskit::FilterData;
using physicskit::OverlapCallback;
using physicskit::OverlapHit;
using physicskit::Pose;
using physicskit::Quat;
using physicskit::QueryFilterCallback;
using physicskit::QueryFilterData;
using physicskit::QueryHitType;
using physicskit::RaycastCallback;
using physicskit::RaycastClosest;
using physicskit::RigidActor;
using physicskit::Shape;
using physicskit::Vec3;
using physicskit::kGeometryHeightField;
using physicskit::kGeometryTriangleMesh;
using physicskit::kHitDistance;
using physicskit::kHitNormal;
using physicskit::kHitPosition;
using physicskit::kHitUV;
using physicskit::kQueryDynamic;
using physicskit::kQueryHitBlock;
using physicskit::kQueryHitNone;
using physicskit::kQueryHitTouch;
using physicskit::kQueryPostFilter;
using physicskit::kQueryPreFilter;
using physicskit::kQueryStatic;
using physicskit::kShapeTrigger;

constexpr uint32_t kAllHitFlags = kHitPosition | kHitNormal | kHitDistance | kHitUV;
constexpr uint32_t kCollisionsOff = 16; // simulation word 2: the body does not detect collisions
// Gives thickness to boxes that would otherwise be flat, such as the one around a segment parallel
// to an axis, so that rounding does not make touching boxes miss each other.
constexpr float kBoundsSlack = 1e-5f;

// The query filter every scene query runs: layer mask, triggers and the
// bodies' detect-collisions flag before the test; hits at distance 0 or
// less (rays starting inside a shape) after it.
class CastFilter : public QueryFilterCallback
{
public:
    // The kind is what an accepted shape is reported as: a block makes the kit keep the closest
    // hit, a touch lets the ray go on and collect more.
    CastFilter(QueryHitType kind, uint32_t layerMask, bool hitTriggers)
        : m_Kind(kind), m_LayerMask(layerMask), m_HitTriggers(hitTriggers)
    {
    }

    bool Accepts(const Shape& shape) const
    {
        if ((shape.GetFlags() & kShapeTrigger) != 0 && !m_HitTriggers)
            return false;
        if ((shape.GetSimulationFilterData().word2 & kCollisionsOff) != 0)
            return false;
        // The layer is the low byte of the word and can reach 255, so it is checked against 32
        // before the shift, which would be undefined for larger values. Layer 8 passes when the
        // mask has bit 0x100.
        uint32_t layer = shape.GetQueryFilterData().word0 & 0xFF;
        return layer < 32 && (m_LayerMask & (1u << layer)) != 0;
    }

    QueryHitType PreFilter(const FilterData&, const Shape& shape, const RigidActor&, uint32_t&) override
    {
        return Accepts(shape) ? m_Kind : kQueryHitNone;
    }

    // Runs only for queries whose filter data carries kQueryPostFilter, since the distance is not
    // known before the exact test.
    QueryHitType PostFilter(const FilterData&, const physicskit::RaycastHit& hit) override
    {
        return hit.distance > 0.0f ? m_Kind : kQueryHitNone;
    }

private:
    QueryHitType m_Kind;
    uint32_t m_LayerMask;
    bool m_HitTriggers;
};

// Collects the shapes near the batched segments and lets the kit report
// nothing itself; height fields are kept apart so they take the last places.
class CollectBroadphaseTerrain final : public CastFilter
{
public:
    // The capacity limits the two lists separately, so together they can hold up to twice as many
    // shapes; BatchIntersect cuts them down afterwards.
    CollectBroadphaseTerrain(uint32_t layerMask, bool hitTriggers, size_t capacity)
        : CastFilter(kQueryHitNone, layerMask, hitTriggers), m_Capacity(capacity)
    {
    }

    // Collecting is a side effect of filtering. Returning none for accepted shapes too means that
    // the overlap has no hit to store and no reason to end early.
    QueryHitType PreFilter(const FilterData&, const Shape& shape, const RigidActor&, uint32_t&) override
    {
        if (Accepts(shape))
        {
            std::vector<const Shape*>& list = shape.GetGeometryType() == kGeometryHeightField ? heightFields : others;
            if (list.size() < m_Capacity)
                list.push_back(&shape);
        }
        return kQueryHitNone;
    }

    // The pointers are borrowed from the scene and serve only for the duration of one batch.
    std::vector<const Shape*> others, heightFields;

private:
    size_t m_Capacity;
};

// Expects a unit quaternion. A quarter turn about z has u = (0, 0, 0.7071) and w = 0.7071; for v =
// (1, 0, 0) t becomes (0, 1.4142, 0) and the result (0, 1, 0).
Vec3 Rotate(const Quat& q, const Vec3& v)
{
    // v + 2w(u × v) + 2u × (u × v), with u the quaternion's vector part.
    Vec3 u{q.x, q.y, q.z};
    Vec3 t{2.0f * (u.y * v.z - u.z * v.y), 2.0f * (u.z * v.x - u.x * v.z), 2.0f * (u.x * v.y - u.y * v.x)};
    return Vec3{v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
                v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
}

// Applies inner first, then outer, so the arguments can't be swapped. With outer at (10, 0, 0) and
// a quarter turn about z, an inner position of (1, 0, 0) ends at (10, 1, 0).
Pose Compose(const Pose& outer, const Pose& inner)
{
    const Quat& a = outer.q;
    const Quat& b = inner.q;
    Quat q{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
           a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    Vec3 p = Rotate(a, inner.p);
    return Pose{q, Vec3{outer.p.x + p.x, outer.p.y + p.y, outer.p.z + p.z}};
}

// The shape must be attached to an actor, as its local pose is relative to that actor.
Pose WorldPoseOf(const Shape& shape)
{
    return Compose(shape.GetActor()->GetGlobalPose(), shape.GetLocalPose());
}

Vec3 ToKit(const Vector3f& v)
{
    return Vec3{v.x, v.y, v.z};
}

Vector3f ToEngine(const Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

RaycastHit ToRecord(const physicskit::RaycastHit& hit)
{
    RaycastHit record;
    record.point = ToEngine(hit.position);
    record.normal = ToEngine(hit.normal);
    // A face index is passed on only for triangle meshes; other shapes give -1, so callers can
    // tell that there is no triangle to look up.
    record.faceIndex = hit.shape != nullptr && hit.shape->GetGeometryType() == kGeometryTriangleMesh
                           ? static_cast<int32_t>(hit.faceIndex)
                           : -1;
    record.distance = hit.distance;
    record.barycentricU = hit.u;
    record.barycentricV = hit.v;
    record.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
    return record;
}

// Replaces infinity by the largest finite float, so the kit gets a finite length; other values
// pass unchanged.
float KitDistance(float maxDistance)
{
    return std::isinf(maxDistance) ? std::numeric_limits<float>::max() : maxDistance;
}

// Both filter flags are needed: they make the kit call PreFilter and PostFilter, without which
// layers and starts inside a shape would go unchecked.
const QueryFilterData kRayFilter{FilterData{}, kQueryStatic | kQueryDynamic | kQueryPreFilter | kQueryPostFilter};

// Hands each run of touches over as records, in the kit's order.
class AllHits final : public RaycastCallback
{
public:
    // The kit fills the touch buffer of the caller's SceneQueryBuffers, which must outlive this
    // object because results are written there by reference.
    AllHits(SceneQueryBuffers& buffers)
        : RaycastCallback(buffers.Touches(), SceneQueryBuffers::kReserved), m_Results(buffers.Results())
    {
    }
    bool ProcessTouches(const physicskit::RaycastHit* buffer, uint32_t count) override
    {
        m_Results.reserve(m_Results.size() + count);
        for (uint32_t i = 0; i < count; ++i)
            m_Results.push_back(ToRecord(buffer[i]));
        // True asks the kit to go on, so a ray with more touches than the buffer holds arrives in
        // several runs, each appended to the last.
        return true;
    }

private:
    dynamic_array<RaycastHit>& m_Results;
};

// Boxes that merely share a face, edge or corner count as overlapping.
bool Overlaps(const Bounds3& a, const Bounds3& b)
{
    return a.minimum.x <= b.maximum.x && a.maximum.x >= b.minimum.x && a.minimum.y <= b.maximum.y &&
           a.maximum.y >= b.minimum.y && a.minimum.z <= b.maximum.z && a.maximum.z >= b.minimum.z;
}

Bounds3 Grown(Bounds3 bounds, float slack)
{
    bounds.minimum = Vec3{bounds.minimum.x - slack, bounds.minimum.y - slack, bounds.minimum.z - slack};
    bounds.maximum = Vec3{bounds.maximum.x + slack, bounds.maximum.y + slack, bounds.maximum.z + slack};
    return bounds;
}

// Sorts the ends per axis, so a segment running in a negative direction still gives a box with
// minimum below maximum.
Bounds3 AroundPoints(const Vector3f& a, const Vector3f& b)
{
    return Bounds3{Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
                   Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

// A segment with a non-finite end has no sound hit, and in the bounds of a
// batch it would leave none to the others.
bool HasFiniteEnds(const ParticleRay& ray)
{
    return std::isfinite(ray.start.x) && std::isfinite(ray.start.y) && std::isfinite(ray.start.z) &&
           std::isfinite(ray.end.x) && std::isfinite(ray.end.y) && std::isfinite(ray.end.z);
}

// The cast from void adjusts nothing, so the stored user data must point at the Component itself.
// Null gives 0.
int32_t InstanceIDOf(const void* component)
{
    return component != nullptr ? static_cast<const Component*>(component)->GetInstanceID() : 0;
}
} // namespace

SceneQueryBuffers::SceneQueryBuffers() : m_Touches(kReserved), m_Results(kMemPhysics)
{
    m_Results.reserve(kReserved);
}

// An explicit choice by the caller wins; any other value falls back to the setting in the context.
bool QueriesHitTriggers(const SceneQueryContext& context, QueryTriggerInteraction triggerHandling)
{
    if (triggerHandling == kQueryTriggerIgnore)
        return false;
    if (triggerHandling == kQueryTriggerCollide)
        return true;
    return context.queriesHitTriggers;
}

// The hit is written only when the result is true; otherwise the caller's record keeps its old
// content.
bool Raycast(const SceneQueryContext& context, const Ray& ray, float maxDistance, RaycastHit& hit,
             uint32_t layerMask, QueryTriggerInteraction triggerHandling)
{
    if (context.scene == nullptr)
        return false;
    CastFilter filter(kQueryHitBlock, layerMask, QueriesHitTriggers(context, triggerHandling));
    RaycastClosest closest;
    context.scene->Raycast(ToKit(ray.origin), ToKit(ray.direction), KitDistance(maxDistance), closest, kAllHitFlags,
                           kRayFilter, &filter);
    if (!closest.hasBlock)
        return false;
    hit = ToRecord(closest.block);
    return true;
}

const dynamic_array<RaycastHit>& RaycastAll(const SceneQueryContext& context, SceneQueryBuffers& buffers,
                                            const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggerHandling)
{
    // Cleared before the scene check so that a missing scene gives an empty list, not the hits of
    // the previous query. The returned reference is to this same storage and its content lasts
    // until the buffers are used again.
    buffers.Results().clear();
    if (context.scene == nullptr)
        return buffers.Results();
    // Shapes are reported as touches, so no hit ends the ray and the shapes behind it are found as
    // well.
    CastFilter filter(kQueryHitTouch, layerMask, QueriesHitTriggers(context, triggerHandling));
    AllHits collector(buffers);
    context.scene->Raycast(ToKit(ray.origin), ToKit(ray.direction), KitDistance(maxDistance), collector,
                           kAllHitFlags, kRayFilter, &filter);
    return buffers.Results();
}

// Appends to hits without clearing it and returns how many were added, at most one per segment.
// Segments that miss add nothing, so rayIndex is what links a hit to its segment.
int BatchIntersect(const SceneQueryContext& context, const dynamic_array<ParticleRay>& rays,
                   dynamic_array<ParticleRayHit>& hits, uint32_t layerMask, bool includeDynamic, int shapeCapacity,
                   QueryTriggerInteraction triggerHandling, bool acceptStartInside)
{
    if (context.scene == nullptr || rays.size() == 0 || shapeCapacity <= 0)
        return 0;
    // The total box starts from a real segment: starting from zeros would stretch it to the world
    // origin and gather unrelated shapes.
    const ParticleRay* firstFinite = std::find_if(rays.begin(), rays.end(), HasFiniteEnds);
    if (firstFinite == rays.end())
        return 0;
    Bounds3 all = AroundPoints(firstFinite->start, firstFinite->end);
    for (size_t i = 0; i < rays.size(); ++i)
    {
        if (!HasFiniteEnds(rays[i]))
            continue;
        Bounds3 one = AroundPoints(rays[i].start, rays[i].end);
        all.minimum = Vec3{std::min(all.minimum.x, one.minimum.x), std::min(all.minimum.y, one.minimum.y),
                           std::min(all.minimum.z, one.minimum.z)};
        all.maximum = Vec3{std::max(all.maximum.x, one.maximum.x), std::max(all.maximum.y, one.maximum.y),
                           std::max(all.maximum.z, one.maximum.z)};
    }
    all = Grown(all, kBoundsSlack);

    size_t capacity = static_cast<size_t>(shapeCapacity);
    CollectBroadphaseTerrain collector(layerMask, QueriesHitTriggers(context, triggerHandling), capacity);
    // There is no post filter here, since an overlap has no hit distance; starts inside a shape
    // are dealt with per segment further down.
    QueryFilterData overlapFilter{FilterData{}, kQueryStatic | kQueryPreFilter | (includeDynamic ? kQueryDynamic : 0u)};
    OverlapHit unused[1];
    // The overlap call needs a callback with a buffer, but the collector turns every shape away in
    // PreFilter, so this one only fills the place.
    struct NoTouches final : OverlapCallback
    {
        explicit NoTouches(OverlapHit* buffer) : OverlapCallback(buffer, 1) {}
        bool ProcessTouches(const OverlapHit*, uint32_t) override { return false; }
    } nothing(unused);
    // The kit takes a centre and half extents: bounds from 2 to 6 on an axis become centre 4 and
    // half extent 2.
    Pose centre;
    centre.p = Vec3{0.5f * (all.minimum.x + all.maximum.x), 0.5f * (all.minimum.y + all.maximum.y),
                    0.5f * (all.minimum.z + all.maximum.z)};
    BoxGeometry box{Vec3{0.5f * (all.maximum.x - all.minimum.x), 0.5f * (all.maximum.y - all.minimum.y),
                         0.5f * (all.maximum.z - all.minimum.z)}};
    context.scene->OverlapBox(box, centre, nothing, overlapFilter, &collector);

    // The other shapes first, then the height fields from the last collected
    // back, within the capacity.
    std::vector<const Shape*> candidates = collector.others;
    size_t heightFieldRoom = std::min(collector.heightFields.size(), capacity - std::min(capacity, candidates.size()));
    if (candidates.size() + collector.heightFields.size() > capacity)
        candidates.resize(capacity - std::min(collector.heightFields.size(), capacity));
    for (size_t i = 0; i < heightFieldRoom; ++i)
        candidates.push_back(collector.heightFields[collector.heightFields.size() - 1 - i]);

    // Poses and bounds run parallel to candidates, with the same index for the same shape. They
    // are computed once here instead of again for each segment, so candidates must not change from
    // here on.
    std::vector<Pose> poses;
    std::vector<Bounds3> bounds;
    for (const Shape* shape : candidates)
    {
        poses.push_back(WorldPoseOf(*shape));
        bounds.push_back(Grown(physicskit::GeometryQuery::GetWorldBounds(shape->GetGeometry(), poses.back(), 1.0f), kBoundsSlack));
    }

    int written = 0;
    for (size_t r = 0; r < rays.size(); ++r)
    {
        const ParticleRay& ray = rays[r];
        if (!HasFiniteEnds(ray))
            continue;
        Bounds3 segmentBox = AroundPoints(ray.start, ray.end);
        // A cheap way out for segments near no candidate, before the square root and the exact
        // tests.
        if (std::none_of(bounds.begin(), bounds.end(), [&](const Bounds3& b) { return Overlaps(segmentBox, b); }))
            continue;
        Vector3f delta = ray.end - ray.start;
        float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        // Keeps the division below away from zero; a segment this short has no usable direction.
        if (length <= 1e-6f)
            continue;
        Vec3 direction{delta.x / length, delta.y / length, delta.z / length};
        Vec3 middle{ray.start.x + 0.5f * delta.x, ray.start.y + 0.5f * delta.y, ray.start.z + 0.5f * delta.z};
        // A segment from (0, 0, 0) to (4, 0, 0) gets half extents of about (2, 0, 0) plus the
        // slack, so it can still meet flat shapes on y and z.
        Vec3 half{std::fabs(direction.x * length * 0.5f) + kBoundsSlack,
                  std::fabs(direction.y * length * 0.5f) + kBoundsSlack,
                  std::fabs(direction.z * length * 0.5f) + kBoundsSlack};
        Bounds3 rayBox{Vec3{middle.x - half.x, middle.y - half.y, middle.z - half.z},
                       Vec3{middle.x + half.x, middle.y + half.y, middle.z + half.z}};

        bool found = false;
        float bestSquared = std::numeric_limits<float>::max();
        ParticleRayHit best{};
        for (size_t c = 0; c < candidates.size(); ++c)
        {
            if (!Overlaps(rayBox, bounds[c]) || (candidates[c]->GetFlags() & kShapeTrigger) != 0)
                continue;
            physicskit::RaycastHit hit;
            // This tests one geometry without going through the scene, so CastFilter plays no
            // part. The length is the maximum distance because direction has length 1.
            if (!physicskit::GeometryQuery::Raycast(ToKit(ray.start), direction, candidates[c]->GetGeometry(), poses[c], length,
                                        kAllHitFlags, hit))
                continue;
            // By default the same rule as PostFilter: a distance of 0 or less is dropped. With
            // acceptStartInside a distance of 0 counts too, as does a negative one above -1.
            if (!(hit.distance > 0.0f || (acceptStartInside && hit.distance > -1.0f)))
                continue;
            Vec3 p = hit.position;
            float dx = p.x - ray.start.x, dy = p.y - ray.start.y, dz = p.z - ray.start.z;
            float squared = dx * dx + dy * dy + dz * dz;
            // Squared distances order hits the same way without a square root. On a tie the
            // earlier candidate stays, and height fields come last in the list.
            if (squared >= bestSquared)
                continue;
            bestSquared = squared;
            found = true;
            const void* collider = candidates[c]->userData;
            const void* body = candidates[c]->GetActor()->userData;
            best.rayIndex = static_cast<int32_t>(r);
            best.point = ToEngine(hit.position);
            best.normal = ToEngine(hit.normal);
            best.colliderInstanceID = InstanceIDOf(collider);
            // A collider whose actor has no body stands in for it with its own ID, so the two IDs
            // are then equal.
            best.bodyInstanceID = body != nullptr ? InstanceIDOf(body) : best.colliderInstanceID;
        }
        // Written only after all candidates were compared, which leaves the nearest hit and keeps
        // the added hits in ascending rayIndex order.
        if (found)
        {
            hits.push_back(best);
            ++written;
        }
    }
    return written;
}
