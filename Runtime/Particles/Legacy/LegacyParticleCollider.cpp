/*
 * Casts a ray along the step each particle has just made and, on a hit, reflects its velocity,
 * sets it on the surface and takes energy from it, killing it when it is spent or too slow.
 * Particles must already have been moved by velocity * dt, since the ray's start is found by
 * stepping back from the current position. Casts run in world space, while results are written
 * back in the emitter's own space. Collision messages can destroy the objects involved, so these
 * are looked up again by instance id after each send.
 */
#include "Runtime/Particles/Legacy/LegacyParticleCollider.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Transform/Transform.h"

#include <cmath>

namespace
{
// Shorter moves are not cast; this also keeps the division by length below away from zero.
constexpr float kShortestMove = 0.00001f;
// The particle rests just off the surface, so next frame's ray starts outside.
constexpr float kSurfaceOffset = 0.51f;

// The emitter's frame without scale: particles of a local-space emitter are
// cast and bounced in the world and stored back in the emitter's space.
struct ParticleSpace
{
    bool world = true;
    Vector3f origin;
    Quaternionf rotation = Quaternionf::identity;

    Vector3f PointToWorld(const Vector3f& p) const
    {
        return world ? p : origin + RotateVectorByQuat(rotation, p);
    }
    Vector3f DirectionToWorld(const Vector3f& d) const { return world ? d : RotateVectorByQuat(rotation, d); }
    Vector3f PointFromWorld(const Vector3f& p) const
    {
        return world ? p : RotateVectorByQuat(Inverse(rotation), p - origin);
    }
    Vector3f DirectionFromWorld(const Vector3f& d) const
    {
        return world ? d : RotateVectorByQuat(Inverse(rotation), d);
    }
};

bool IsFinitePoint(const Vector3f& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool StillLive(int32_t instanceID)
{
    return FindLiveObject(instanceID) != nullptr;
}
} // namespace

void LegacyParticleCollider::Update(ParticleEmitter& emitter, ParticleArray& particles,
                                    ParticleEmitterState& state, float dt)
{
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return;
    ParticleSpace space;
    if (!state.useWorldSpace)
    {
        space.world = false;
        emitter.GetGameObject().GetTransform().GetPositionAndRotation(space.origin, space.rotation);
    }
    // Both ids are taken before any message goes out, because a destroyed object can no longer be
    // asked for its id.
    const int32_t emitterID = emitter.GetInstanceID();
    const int32_t selfID = GetInstanceID();

    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        const Vector3f move = p.velocity * dt;
        const float length = Magnitude(move);
        // Half the size is added so that the particle's edge, not its centre, meets the surface: a
        // move of 1 with size 0.2 casts 1.1 far.
        const float reach = length + p.size * 0.5f;
        // A particle whose motion, size or place is not a finite number is
        // nowhere in the scene: nothing of it goes to the queries.
        if (length < kShortestMove || !std::isfinite(reach) || !IsFinitePoint(p.position - move))
        {
            ++i;
            continue;
        }
        const Ray ray{space.PointToWorld(p.position - move), space.DirectionToWorld(move / length)};
        RaycastHit hit{};
        if (!raycast->Raycast(ray, reach, collidesWith, kQueryTriggerUseGlobal, hit))
        {
            ++i;
            continue;
        }
        const Vector3f normal = space.DirectionFromWorld(hit.normal);
        // The velocity is in the emitter's space, so the normal was turned into it first. Velocity
        // (3, -4, 0) on normal (0, 1, 0) reflects to (3, 4, 0), and a bounce factor of 0.5 leaves
        // (1.5, 2, 0).
        p.velocity = bounceFactor * (p.velocity - 2.0f * Dot(p.velocity, normal) * normal);
        p.position = space.PointFromWorld(hit.point) + normal * (p.size * kSurfaceOffset);

        if (sendCollisionMessage && hit.collider != nullptr)
        {
            GameObject* other = hit.collider->GetGameObjectPtr();
            const int32_t otherID = other != nullptr ? other->GetInstanceID() : 0;
            if (other != nullptr)
            {
                MessageData toEmitter = MessageData::FromObject(other, ClassID::GameObject);
                emitter.GetGameObject().SendMessage(kOnParticleCollision, toEmitter);
                if (!StillLive(emitterID) || !StillLive(selfID))
                    return;
                // The first message may have destroyed the other object, so its pointer is used
                // again only if its id still resolves.
                if (StillLive(otherID))
                {
                    MessageData toOther =
                        MessageData::FromObject(&emitter.GetGameObject(), ClassID::GameObject);
                    other->SendMessage(kOnParticleCollision, toOther);
                    if (!StillLive(emitterID) || !StillLive(selfID))
                        return;
                }
            }
        }

        Particle& bounced = particles[i];
        bounced.energy -= collisionEnergyLoss;
        // Written as a negated comparison so that an energy that is not a number also counts as
        // spent. The speeds are compared squared, which saves a square root.
        if (!(bounced.energy > 0.0f) || SqrMagnitude(bounced.velocity) < minKillVelocity * minKillVelocity)
        {
            // The index is not advanced, so the loop next looks at whatever particle now stands in
            // this slot.
            KillParticle(particles, i);
            continue;
        }
        state.Encapsulate(bounced.position);
        ++i;
    }
}
