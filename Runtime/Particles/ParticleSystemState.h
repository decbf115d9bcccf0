#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class ParticleSystem;

enum ParticleSubEmitterKind : int32_t
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
    kSubEmitterKindCount = 3,
};

// A sub-emitter birth recorded in a job, emitted on the main thread.
struct PendingSubEmission
{
    ParticleEmissionState emissionState;
    Vector3f position; // world space
    Vector3f velocity; // world space
    int32_t kind;
    int32_t index;
    int32_t count;
    int32_t rateCount;
    float step;
    float time;
    float age;
};

// A plane particles collide with: dot(normal, p) + distance is positive in front.
struct ParticleCollisionPlane
{
    Vector3f normal;
    float distance;
};

// One wind zone as a system's update sees it.
struct WindZoneRecord
{
    Vector3f position;
    Vector3f direction;
    int32_t mode; // 0 directional, 1 spherical
    float radius;
    float strength;
};

// One step's emission, kept while closed-form stepping rebuilds the
// particles from their ages.
struct ProceduralEmissionBatch
{
    float emitTime; // cycle time of the emitting step
    float age;      // time since the end of that step
    float fraction; // the emission carry then
    float spacing;  // step length times the per-particle step
    int32_t count;
    int32_t rateCount;
    int32_t reserved;
};

// What one update needs of a sub-emitter system, copied before the job.
struct SubEmitterSnapshot
{
    ParticleSystem* system;
    EmissionModule emission;
    float startDelay;
    float activeSpan; // the cycle length, or the largest float when it loops
    // Which of the updating system's held generators counts this one's
    // births; -1 counts with the sub-emitter's own.
    int32_t heldRandom;
};

// A sub-emitter's emission generator as a job advances it; handed back on
// the main thread, so systems sharing a sub-emitter never write it at once.
struct HeldSubEmitterRandom
{
    ParticleSystem* system;
    ParticleRandom random;
};

// A particle system's run-time state; never serialized.
struct ParticleSystemState
{
    float pendingTime = 0.0f;
    float delayLeft = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    uint32_t raycastBudget = 0;
    uint32_t rayWindowStart = 0;
    bool isSubEmitter = false;
    bool deferSubEmission = false;
    bool supportsProcedural = true;
    bool proceduralInvalidated = false;
    bool culled = false;
    bool needDelayEval = true;
    double cullTime = 0.0;
    int32_t loopCount = 0;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    Vector3f previousPosition{0.0f, 0.0f, 0.0f};
    Vector3f emitterVelocity{0.0f, 0.0f, 0.0f};
    Vector3f shapeScale{1.0f, 1.0f, 1.0f};
    Vector3f emitterScale{1.0f, 1.0f, 1.0f};
    Vector3f boundsMin{0.0f, 0.0f, 0.0f};
    Vector3f boundsMax{0.0f, 0.0f, 0.0f};
    float time = 0.0f;
    dynamic_array<SubEmitterSnapshot> subEmitters[kSubEmitterKindCount];
    dynamic_array<HeldSubEmitterRandom> heldSubEmitterRandoms;
    dynamic_array<WindZoneRecord> windZones{kMemTempAlloc};
    dynamic_array<ParticleCollisionPlane> collisionPlanes{kMemTempAlloc};
    dynamic_array<PendingSubEmission> pendingSubEmissions{kMemTempAlloc};
    size_t pendingCapacity = 0;
    dynamic_array<ProceduralEmissionBatch> proceduralBatches;
    ParticleEmissionState emissionState;
};
