#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleRendererLink.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/ParticleSystemSharedData.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <cstddef>
#include <cstdint>

class Transform;

// One modular particle system: playback settings, seventeen modules, the
// live particles and the run-time state. The manager steps every playing
// system once per frame in a job; everything else runs on the main thread.
class ParticleSystem : public Component
{
    ORVEX_DECLARE_CLASS(ParticleSystem, Component, ClassID::ParticleSystem, false)
    ORVEX_DECLARE_SERIALIZE(ParticleSystem)
public:
    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup() override;
    uint32_t GetSupportedMessages() override;
    void OnTransformChanged(MessageData& data);
    // The emission mesh changed or went; the frame's jobs end first, since
    // they may be sampling the shape's triangle cache.
    void OnEmissionMeshModified();
    void OnEmissionMeshDeleted();

    // Completes the frame's particle jobs; every reader of particles calls it first.
    static void SyncJobs();

    // Playback.
    void Play(bool allowPrewarm = true);
    void Stop();
    void Clear(bool updateBounds = true, bool keepPlaying = false);
    void Emit(int count);
    void Simulate(float time, bool restart);
    void SetPlayOnAwakeRecursive(bool value);
    void Cull();
    void Uncull();
    bool CanUseProcedural() const;
    bool SupportsProcedural() const;
    bool IsPlaying() const { return m_State.playing; }

    // Simulation.
    void PrepareUpdate(float deltaTime, bool fixedStep);
    void Update(ParticleBuffer& particles, float deltaTime, bool fixedStep, bool procedural,
                uint32_t raycastBudget);
    void FinishUpdate();
    // Emits count new particles at cycle time `time` into buffer.
    void EmitParticles(ParticleBuffer& buffer, float time, float step, uint32_t rateCount, uint32_t count,
                       float extraSteps);
    void UpdateBounds();
    // The box closed-form particles can reach over their longest life.
    void AnalyticBounds(Vector3f& low, Vector3f& high) const;
    static void ParticleBoundsOf(const ParticleBuffer& particles, bool stretched,
                                 const ParticleRendererInfo& renderer, Vector3f& low, Vector3f& high);
    void EnsureChannels();
    // Particle i dies, firing the death sub-emitters first.
    void KillParticle(ParticleBuffer& buffer, size_t i);
    // Counts the births of one sub-emitter for particle `particle`; in a job
    // they are recorded for the main thread, else emitted at once.
    void RecordSubEmission(const SubEmitterSnapshot& snapshot, int32_t kind, int32_t index,
                           ParticleBuffer& buffer, size_t particle, ParticleEmissionState emissionState,
                           float time, float step, float cycleLength);
    void UpdateTransformState();
    float GetStepSize(bool fixedStep, float dt) const;

    const ParticleSystemSettings& GetSettings() const { return m_Settings; }
    ParticleSystemSettings& GetSettings() { return m_Settings; }
    const ParticleSystemState& GetState() const { return m_State; }
    ParticleSystemState& GetState() { return m_State; }
    ParticleSystemSharedData& GetSharedData() const { return *m_Shared; }
    ParticleBuffer& GetParticles() const { return m_Shared->particles; }
    ParticleBuffer& GetStaging() { return m_Staging; }
    size_t GetParticleCount() const { return m_Shared->particles.Count(); }

    InitialModule& GetInitialModule() const { return m_Shared->initial; }
    RotationModule& GetRotationModule() const { return m_Shared->rotation; }
    RotationBySpeedModule& GetRotationBySpeedModule() const { return m_Shared->rotationBySpeed; }
    ShapeModule& GetShapeModule() { return m_Shape; }
    EmissionModule& GetEmissionModule() { return m_Emission; }
    VelocityModule& GetVelocityModule() { return m_Velocity; }
    InheritVelocityModule& GetInheritVelocityModule() { return m_InheritVelocity; }
    ForceModule& GetForceModule() { return m_Force; }
    ExternalForcesModule& GetExternalForcesModule() { return m_ExternalForces; }
    ClampVelocityModule& GetClampVelocityModule() { return m_ClampVelocity; }
    CollisionModule& GetCollisionModule() { return m_Collision; }
    const CollisionModule& GetCollisionModule() const { return m_Collision; }
    SubModule& GetSubModule() { return m_Sub; }

    // Written by the manager around the frame's jobs.
    float m_JobDeltaTime = 1.0f;
    int32_t m_CollisionQualityCache = 0;
    int32_t m_CollisionInterval = 0;
    int32_t m_CollisionCountdown = 0;
    int32_t m_RaycastBudget = 0;
    int32_t m_ManagerIndex = -1;

private:
    void ResetToDefaults();
    void ValidateAfterRead();
    Transform* GetEmitterTransform() const;
    void SeedModules();
    void UpdateSteps(float step, bool procedural);
    void RecordProceduralBatch(float time, float step, const EmissionModule::Counts& counts);
    // Rebuilds every particle from the recorded batches and their ages.
    void UpdateProcedural();
    void UpdateModulesIncremental(ParticleBuffer& buffer, size_t first, float dt);
    void UpdateModulesForOne(ParticleBuffer& buffer, size_t i, float dt);
    void IntegrateParticles(ParticleBuffer& buffer, size_t first, float dt);
    void StartParticles(ParticleBuffer& buffer, size_t first, float time, float step, uint32_t rateCount,
                        float extraSteps, const Matrix4x4f& matrix,
                        const ParticleEmissionState& emissionState);
    void ApplyStartSpeedAndInheritance(ParticleBuffer& buffer, size_t first, float time);
    EmissionModule::Counts EmitCount(float t0, float t1, float step);
    void AdvanceTime(float step);
    void ConsumeStartDelay(float& time);
    bool PrewarmTimes(float time, float& duration);
    float SubEmitterChainLifetime(float lifetime) const;
    float SubEmitterChainLifetime(float lifetime, const ParticleSystem** path, int depth) const;
    void SnapshotSubEmitters();
    int32_t HoldSubEmitterRandom(ParticleSystem& sub);
    size_t CountSubEmitterEstimate(float deltaTime, bool fixedStep);
    void EmitSubEmitterBatches();
    void EmitIntoSubEmitter(ParticleSystem& sub, const PendingSubEmission& record, bool toStaging);
    void TriggerBirthSubEmitters(ParticleBuffer& buffer, size_t first, size_t end, float dt);
    float DrawStartDelay() const;
    void DeliverCollisionMessages();
    void SimulateFor(float duration, bool procedural);

    ParticleSystemSharedData* m_Shared;
    ParticleBuffer m_Staging;
    ParticleSystemSettings m_Settings;
    ParticleSystemState m_State;
    ShapeModule m_Shape;
    EmissionModule m_Emission;
    VelocityModule m_Velocity;
    InheritVelocityModule m_InheritVelocity;
    ForceModule m_Force;
    ExternalForcesModule m_ExternalForces;
    ClampVelocityModule m_ClampVelocity;
    CollisionModule m_Collision;
    SubModule m_Sub;
};

// The collision messages of one system's completed event list: one
// "OnParticleCollision" pair per body.
void SendParticleCollisionMessages(ParticleSystem& system);
