/*
 * Holds the settings of particle collision together with the plane cache and the random stream
 * that last from one step to the next. For plane collisions the calls run in order: PreparePlanes,
 * PlanesToLocalSpace, Update for each step, and ReleasePlanes at the end. The plane list itself
 * lives in ParticleSystemState, so the three plane methods can be const. Transfer stores the
 * settings but not the cache or the random state, and converts data of version 1.
 */
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/CollisionCache.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
class ParticleSystem;
class Transform;
struct ParticleSystemSettings;
struct ParticleSystemState;

// Particles collide with up to six planes or with the physics world, bounce,
// lose energy, may die, and report collisions to scripts.
class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxPlanes = 6;
    enum Type : int32_t
    {
        kPlanes = 0,
        kWorld = 1,
    };
    // Update only tells kHigh from the rest: medium and low both use the ray window and the cache.
    enum Quality : int32_t
    {
        kHigh = 0,
        kMedium = 1,
        kLow = 2,
    };

    CollisionModule() : ParticleSystemModule(false)
    {
        m_Dampen.scalar = 0.0f;
        m_EnergyLossOnCollision.scalar = 0.0f;
    }

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency();
    void SeedRandom(const ParticleSystemSettings& settings);

    // Main thread, before the job: the live planes in world space.
    void PreparePlanes(ParticleSystemState& state) const;
    // In the job, before the steps, for a system that simulates locally.
    void PlanesToLocalSpace(const ParticleSystemSettings& settings, ParticleSystemState& state) const;
    void ReleasePlanes(ParticleSystemState& state) const;
    // One step for particles fromIndex..count-1.
    void Update(ParticleSystem& system, ParticleBuffer& buffer, size_t fromIndex, float dt);

    int32_t type = kPlanes;
    // Any value but 0 makes Update skip the world query, so no particle collides in world mode.
    int32_t collisionMode = 0;
    // Slots that refer to no transform are skipped.
    PPtr<Transform> planes[kMaxPlanes];
    MinMaxCurve m_Dampen;
    MinMaxCurve m_Bounce;
    MinMaxCurve m_EnergyLossOnCollision;
    // A particle slower than this after a bounce dies; 0 kills none.
    float minKillSpeed = 0.0f;
    float radiusScale = 1.0f;
    BitField collidesWith{0xFFFFFFFFu};
    int32_t maxCollisionShapes = 256;
    int32_t quality = kHigh;
    // Edge of a cache cell in x and z, a quarter of its height in y; it also sets the length of
    // the rays that fill the cache.
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    bool collidesWithDynamic = true;
    bool interiorCollisions = true;

private:
    struct Hit;
    size_t DetectPlanes(const ParticleSystemState& state, const ParticleBuffer& buffer, size_t fromIndex,
                        Hit* hits) const;
    void ApplyCollision(ParticleSystem& system, ParticleBuffer& buffer, size_t i, const Vector3f& contact,
                        const Vector3f& normal, int32_t colliderID, int32_t bodyID);

    CollisionCache m_Cache;
    ParticleRandom m_Random;
};

template <class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(collisionMode, "collisionMode");
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2",
                                                        "plane3", "plane4", "plane5"};
    // The planes are stored as six named fields, not as an array, so the names must stay in step
    // with kMaxPlanes.
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(m_Dampen, "m_Dampen");
    transfer.Transfer(m_Bounce, "m_Bounce");
    transfer.Transfer(m_EnergyLossOnCollision, "m_EnergyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(radiusScale, "radiusScale");
    transfer.Transfer(collidesWith, "collidesWith");
    transfer.Transfer(maxCollisionShapes, "maxCollisionShapes");
    transfer.Transfer(quality, "quality");
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
    transfer.Transfer(collidesWithDynamic, "collidesWithDynamic");
    transfer.Transfer(interiorCollisions, "interiorCollisions");
    transfer.Align();
    // Compiled only for transfer functions that can tell the stored version.
    if constexpr (requires { transfer.IsStoredVersionAtMost(1); })
    {
        // The three factors were plain numbers before they became curves.
        if (transfer.IsStoredVersionAtMost(1))
        {
            transfer.Transfer(m_Dampen.scalar, "dampen");
            transfer.Transfer(m_Bounce.scalar, "bounce");
            transfer.Transfer(m_EnergyLossOnCollision.scalar, "energyLossOnCollision");
            // The scalars have just been replaced, so the curves are rebuilt from them.
            m_Dampen.Rebuild();
            m_Bounce.Rebuild();
            m_EnergyLossOnCollision.Rebuild();
        }
    }
}
