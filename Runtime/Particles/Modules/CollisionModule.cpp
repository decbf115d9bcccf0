/*
 * Collides particles with a list of planes or with the physics world and applies the bounce. In
 * plane mode the list must be filled before Update runs. Update first gathers one Hit per
 * particle, from the planes, from rays or from m_Cache, then walks the particles again to find the
 * contact point and pass it to ApplyCollision. Below high quality only a moving window of
 * particles casts rays; the rest reuse stored planes. The window start and the remaining ray
 * budget live in ParticleSystemState and carry over between calls.
 */
#include "Runtime/Particles/Modules/CollisionModule.h"

#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kNoHit = std::numeric_limits<float>::max();
constexpr float kParallel = 1.1920929e-7f;
constexpr float kContactLift = 0.00001f;
constexpr int32_t kNoCollider = 0x7FFFFFFF;

// Scales normal and distance together, so the plane stays the same while its normal becomes unit
// length. A zero or NaN length returns the input, as there is nothing to divide by.
ParticleCollisionPlane NormalizedPlane(const Vector3f& normal, float distance)
{
    const float length = Magnitude(normal);
    if (!(length > 0.0f))
        return {normal, distance};
    return {normal / length, distance / length};
}

float ClampedScalar(float value, float high)
{
    return value > 0.0f ? std::min(value, high) : 0.0f;
}
} // namespace

// One candidate plane per particle, indexed from fromIndex. A distance of kNoHit means nothing was
// found. In world mode, exact marks a plane from a ray along the step's own motion; without it
// Update must check that the step really crosses the plane.
struct CollisionModule::Hit
{
    Vector3f normal;
    float distance = kNoHit;
    bool exact = false;
    int32_t colliderInstanceID = kNoCollider;
    int32_t bodyInstanceID = -1;
};

void CollisionModule::CheckConsistency()
{
    // The scalars are clamped before Rebuild so that the curves are rebuilt from values in range.
    m_Dampen.scalar = ClampedScalar(m_Dampen.scalar, 1.0f);
    m_Bounce.scalar = ClampedScalar(m_Bounce.scalar, 2.0f);
    m_EnergyLossOnCollision.scalar = ClampedScalar(m_EnergyLossOnCollision.scalar, 1.0f);
    m_Dampen.Rebuild();
    m_Bounce.Rebuild();
    m_EnergyLossOnCollision.Rebuild();
    radiusScale = radiusScale >= 0.01f ? radiusScale : 0.01f;
}

void CollisionModule::SeedRandom(const ParticleSystemSettings& settings)
{
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticSeed());
}

void CollisionModule::PreparePlanes(ParticleSystemState& state) const
{
    state.collisionPlanes.clear();
    if (type != kPlanes)
        return;
    for (const PPtr<Transform>& slot : planes)
    {
        Transform* transform = slot.Dereference();
        if (transform == nullptr)
            continue;
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        const Vector3f normal = RotateVectorByQuat(rotation, Vector3f(0.0f, 1.0f, 0.0f));
        // Points p on the plane satisfy Dot(normal, p) + distance = 0: an unrotated transform at
        // height 3 gives normal (0, 1, 0) and distance -3.
        state.collisionPlanes.push_back(NormalizedPlane(normal, -Dot(normal, position)));
    }
}

void CollisionModule::PlanesToLocalSpace(const ParticleSystemSettings& settings,
                                         ParticleSystemState& state) const
{
    if (type != kPlanes || !settings.moveWithTransform)
        return;
    for (ParticleCollisionPlane& plane : state.collisionPlanes)
    {
        const Vector3f normal = state.worldToLocal.MultiplyVector3(plane.normal);
        // With a unit normal, normal * -distance is the point of the plane nearest the origin;
        // moving it along with the normal gives the new distance.
        const Vector3f point = state.worldToLocal.MultiplyPoint3(plane.normal * -plane.distance);
        plane = NormalizedPlane(normal, -Dot(normal, point));
    }
}

void CollisionModule::ReleasePlanes(ParticleSystemState& state) const
{
    state.collisionPlanes.Clear();
}

size_t CollisionModule::DetectPlanes(const ParticleSystemState& state, const ParticleBuffer& buffer,
                                     size_t fromIndex, Hit* hits) const
{
    size_t hitCount = 0;
    for (size_t i = fromIndex; i < buffer.Count(); ++i)
    {
        Hit& hit = hits[i - fromIndex];
        const float radius = radiusScale * (buffer.size[i] * 0.5f);
        for (const ParticleCollisionPlane& plane : state.collisionPlanes)
        {
            // The first plane touched in list order wins, even if a later one is penetrated more
            // deeply.
            if (radius >= Dot(plane.normal, buffer.position[i]) + plane.distance)
            {
                hit.normal = plane.normal;
                hit.distance = plane.distance;
                // Collider 0 keeps ApplyCollision from recording a collision event for planes.
                hit.colliderInstanceID = 0;
                hit.bodyInstanceID = 0;
                ++hitCount;
                break;
            }
        }
    }
    return hitCount;
}

void CollisionModule::Update(ParticleSystem& system, ParticleBuffer& buffer, size_t fromIndex, float dt)
{
    const size_t count = buffer.Count();
    if (fromIndex >= count)
        return;
    ParticleSystemState& state = system.GetState();
    const bool local = system.GetSettings().moveWithTransform;
    buffer.SetRecordsCollisionEvents(collisionMessages);
    uint32_t windowStart = state.rayWindowStart;
    windowStart =
        windowStart < count ? std::max<uint32_t>(windowStart, uint32_t(fromIndex)) : uint32_t(fromIndex);
    const uint32_t budget = state.raycastBudget;
    const bool cached = quality != kHigh;

    dynamic_array<Hit> hits(kMemTempJobAlloc);
    hits.resize_with_value(count - fromIndex);
    size_t queried = 0, looked = 0, hitCount = 0;
    if (type == kPlanes)
    {
        hitCount = DetectPlanes(state, buffer, fromIndex, hits.data());
    }
    else if (IRaycast* raycast = collisionMode == 0 ? GetIRaycast() : nullptr)
    {
        // With 100 particles, fromIndex 0, a window start of 60 and a budget of 30, particles 60
        // to 89 cast rays, the others use the cache, and the next window starts at 90. High
        // quality ignores the budget here and casts for every particle from fromIndex on.
        const size_t rayEnd = cached ? std::min<size_t>(count, size_t(windowStart) + budget) : count;
        const size_t rayBegin = cached ? windowStart : fromIndex;
        dynamic_array<ParticleRay> rays(kMemTempJobAlloc);
        for (size_t i = rayBegin; i < rayEnd; ++i)
        {
            const Vector3f motion = (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
            Vector3f start = buffer.position[i] - motion;
            Vector3f end = buffer.position[i];
            // The length depends on the voxel size instead of the motion, 2 units for the default
            // 0.5, so the ray can find a plane that the particle has not reached yet.
            if (cached)
                end = start + NormalizeSafe(motion, Vector3f(0.0f, 0.0f, 0.0f)) *
                                  std::max(voxelSize, 4.0f * voxelSize);
            Hit& hit = hits[i - fromIndex];
            hit.exact = !cached;
            if (local)
            {
                // Queries and cache keys use world space, while a local system keeps its particles
                // in local space.
                start = state.localToWorld.MultiplyPoint3(start);
                end = state.localToWorld.MultiplyPoint3(end);
            }
            rays.push_back(
                ParticleRay{int32_t(i - fromIndex), start, end, buffer.size[i] * 0.5f * radiusScale});
        }
        queried = rays.size();
        dynamic_array<ParticleRayHit> rayHits(kMemTempJobAlloc);
        if (!rays.empty())
            raycast->BatchIntersect(rays, rayHits, collidesWith.m_Bits, collidesWithDynamic,
                                    maxCollisionShapes, kQueryTriggerUseGlobal, interiorCollisions);
        for (const ParticleRayHit& rayHit : rayHits)
        {
            Vector3f point = rayHit.point;
            Vector3f normal = rayHit.normal;
            if (local)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            Hit& hit = hits[size_t(rayHit.rayIndex)];
            hit.normal = normal;
            hit.distance = -Dot(normal, point);
            hit.colliderInstanceID = rayHit.colliderInstanceID;
            hit.bodyInstanceID = rayHit.bodyInstanceID;
            ++hitCount;
            if (cached)
            {
                // rayIndex counts from fromIndex but rays starts at rayBegin: with fromIndex 10
                // and rayBegin 40, particle 45 has rayIndex 35 and sits at rays[5].
                const ParticleRay& ray = rays[size_t(rayHit.rayIndex - int32_t(rayBegin - fromIndex))];
                m_Cache.Insert(
                    ray.start, ray.end - ray.start,
                    CollisionCache::Entry{{normal, hit.distance}, hit.colliderInstanceID, hit.bodyInstanceID},
                    voxelSize);
            }
        }
        if (cached)
        {
            for (size_t i = fromIndex; i < count; ++i)
            {
                if (i >= rayBegin && i < rayEnd)
                    continue;
                ++looked;
                // Start point and direction must be built as for the rays, or the lookup would
                // compute another key.
                Vector3f previous =
                    buffer.position[i] - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
                Vector3f position = buffer.position[i];
                if (local)
                {
                    previous = state.localToWorld.MultiplyPoint3(previous);
                    position = state.localToWorld.MultiplyPoint3(position);
                }
                CollisionCache::Entry entry;
                if (m_Cache.Lookup(previous, position - previous, voxelSize, entry))
                {
                    Hit& hit = hits[i - fromIndex];
                    hit.normal = entry.plane.normal;
                    hit.distance = entry.plane.distance;
                    hit.colliderInstanceID = entry.colliderInstanceID;
                    hit.bodyInstanceID = entry.bodyInstanceID;
                    ++hitCount;
                }
            }
        }
    }
    state.rayWindowStart = budget + windowStart;
    state.raycastBudget = budget > queried ? budget - uint32_t(queried) : 0;
    if (queried == 0 && looked == 0 && hitCount == 0)
        return;

    for (size_t i = fromIndex; i < buffer.Count();)
    {
        Hit& hit = hits[i - fromIndex];
        if (hit.distance == kNoHit)
        {
            ++i;
            continue;
        }
        const Vector3f velocity = buffer.velocity[i] + buffer.animatedVelocity[i];
        const Vector3f& n = hit.normal;
        bool collided = false;
        Vector3f contact;
        if (type == kPlanes)
        {
            const float radius = buffer.size[i] * 0.5f * radiusScale;
            const float s = Dot(n, buffer.position[i]) + hit.distance;
            const float approach = Dot(n, velocity);
            if (s <= radius && std::fabs(approach) >= kParallel)
            {
                // Moves the particle along its velocity to where its surface touches the plane:
                // radius 0.5, s 0.25 and approach -2 give t = -0.125, an eighth of a second back.
                const float t = -(s - radius) / approach;
                contact = buffer.position[i] + velocity * t;
                collided = true;
            }
        }
        else
        {
            const Vector3f motion = velocity * dt;
            const float f = Dot(n, motion);
            // A cached plane counts only when the motion heads against its normal; near-parallel
            // motion is dropped because f is the divisor below.
            if (!(std::fabs(f) < kParallel || (f >= 0.0f && !hit.exact)))
            {
                // t is the fraction of the step at which the path from the previous position meets
                // the plane: starting 1 above it and moving 4 down gives 0.25. A cached plane is
                // unbounded and may lie beyond this step, hence the 0 to 1 test.
                const float t = -(hit.distance + Dot(n, buffer.position[i] - motion)) / f;
                if (hit.exact || (t >= 0.0f && t <= 1.0f))
                {
                    contact = buffer.position[i] - motion + motion * t + n * kContactLift;
                    collided = true;
                }
            }
        }
        if (!collided)
        {
            ++i;
            continue;
        }
        // n refers into hits, so this call must come before the slot is overwritten below.
        ApplyCollision(system, buffer, i, contact, n, hit.colliderInstanceID, hit.bodyInstanceID);
        const Vector3f after = buffer.velocity[i] + buffer.animatedVelocity[i];
        if (buffer.lifetimePercent[i] > 100.0f || SqrMagnitude(after) < minKillSpeed * minKillSpeed)
        {
            // The last particle's hit takes this index, and i stays put so that the slot is
            // examined again. The copy has to precede KillParticle, while Count() still covers
            // that last particle.
            hits[i - fromIndex] = hits[buffer.Count() - 1 - fromIndex];
            system.KillParticle(buffer, i);
            continue;
        }
        ++i;
    }
    if (buffer.RecordsCollisionEvents())
        buffer.SortEvents();
}

void CollisionModule::ApplyCollision(ParticleSystem& system, ParticleBuffer& buffer, size_t i,
                                     const Vector3f& contact, const Vector3f& n, int32_t colliderID,
                                     int32_t bodyID)
{
    const float r1 = m_Random.NextFloat();
    const float r2 = m_Random.NextFloat();
    const float r3 = m_Random.NextFloat();
    const float bounce = m_Bounce.Evaluate(0.0f, r1);
    const float loss = m_EnergyLossOnCollision.Evaluate(0.0f, r2);
    const float dampen = m_Dampen.Evaluate(0.0f, r3);

    const Vector3f offset = buffer.position[i] - contact;
    const Vector3f mirrored = (offset - n * (2.0f * Dot(offset, n))) * (1.0f - dampen);
    buffer.position[i] = contact + mirrored - n * ((1.0f - bounce) * Dot(n, mirrored));

    const Vector3f velocity = buffer.velocity[i] + buffer.animatedVelocity[i];
    // Mirrors the velocity, scales it by 1 - dampen, then keeps only the bounce share of its
    // normal part: (3, -4, 0) on a floor with dampen 0 and bounce 0.5 becomes (3, 4, 0) and then
    // (3, 2, 0).
    const Vector3f reflected = (velocity - n * (2.0f * Dot(velocity, n))) * (1.0f - dampen);
    const Vector3f bounced = reflected - n * ((1.0f - bounce) * Dot(n, reflected));
    // Update works with the sum of both velocities, so the animated part is taken out here to make
    // that sum equal bounced.
    buffer.velocity[i] = bounced - buffer.animatedVelocity[i];

    ParticleSystemState& state = system.GetState();
    const dynamic_array<SubEmitterSnapshot>& collisions = state.subEmitters[kSubEmitterCollision];
    for (size_t s = 0; s < collisions.size(); ++s)
        system.RecordSubEmission(collisions[s], kSubEmitterCollision, int32_t(s), buffer, i,
                                 ParticleEmissionState{}, 0.0001f, 0.0001f, 1.0f);
    // A loss of 0.25 costs 25 points of lifetime; Update kills the particle once it is past 100.
    buffer.lifetimePercent[i] += loss * 100.0f;

    if (buffer.RecordsCollisionEvents() && colliderID != 0)
    {
        ParticleCollisionRecord record{contact, n, velocity, colliderID, bodyID};
        if (system.GetSettings().moveWithTransform)
        {
            // A local system's record is converted to world space; its velocity is the one before
            // the bounce.
            record.point = state.localToWorld.MultiplyPoint3(contact);
            record.normal = state.localToWorld.MultiplyVector3(n);
            record.velocity = state.localToWorld.MultiplyVector3(velocity);
        }
        buffer.AppendEvent(record);
    }
}
