#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Particles/Legacy/Particle.h"
#include "Runtime/Particles/ParticleRandom.h"

// The legacy emitter: owns a game object's particles and emits them each
// frame it is emitting; how a new particle starts is a concrete emitter's
// business. Listed emitters are updated once per frame on the main thread,
// and hand their particles to the animator and collider beside them.
class ParticleEmitter : public Component
{
    ORVEX_DECLARE_CLASS(ParticleEmitter, Component, ClassID::ParticleEmitter, true)
    ORVEX_DECLARE_SERIALIZE(ParticleEmitter)
public:
    ParticleEmitter(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    // A loaded or cloned emitter that emits joins the update list.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Leaves the update list on the destroying thread; the destructor may run
    // later on the batch-delete worker, while a frame walks the list.
    void Cleanup() override;

    // One frame for every listed emitter, with the frame's delta time.
    static void UpdateAll();
    void Update(float dt);

    void SetEmit(bool value);
    bool GetEmit() const { return m_Emit; }
    void ResetEmitterPosition();
    bool IsListed() const { return m_Node.next != nullptr; }

    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleArray& GetParticles() { return m_Particles; }
    size_t GetParticleCount() const { return m_Particles.size(); }
    const ParticleEmitterState& GetState() const { return m_State; }
    const Vector3f& GetEmitterPosition() const { return m_EmitterPosition; }
    const Vector3f& GetPreviousEmitterPosition() const { return m_PreviousEmitterPosition; }

    // The shared generator every emission rate draws from.
    static ParticleRandom& GetRandom();

    // Start settings; concrete emitters read the rest of theirs themselves.
    float maxSize = 0.0f;
    float maxEnergy = 0.0f;
    float minEmission = 0.0f;
    float maxEmission = 0.0f;
    float emitterVelocityScale = 0.0f;
    Vector3f worldVelocity;
    Vector3f localVelocity;
    bool useWorldSpace = false;
    bool enabled = true;
    bool oneShot = false;
    bool firstFrame = true;

protected:
    // Fills particles[firstNew, end), which arrive zero-filled.
    virtual void InitParticles(ParticleArray& particles, const Vector3f& startVelocity,
                               const Matrix3x3f& rotation, size_t firstNew) = 0;

private:
    struct ListNode
    {
        ListNode* prev = nullptr;
        ListNode* next = nullptr;
        ParticleEmitter* emitter = nullptr;
    };

    void Emit(float dt);
    void EmitParticles(uint32_t count, float inverseDt);
    void GetEmitterFrame(float inverseDt, Vector3f& velocity, Matrix3x3f& rotation);
    void Link();
    void Unlink();
    static ListNode& ListHead();

    Vector3f m_EmitterPosition;
    Vector3f m_PreviousEmitterPosition;
    ParticleArray m_Particles;
    ParticleEmitterState m_State;
    float m_EmissionRemainder = 0.0f;
    bool m_Emit = false;
    ListNode m_Node;
};
