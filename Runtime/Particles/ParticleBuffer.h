#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// One collision a particle had with the world, as the manager hands it to
// "OnParticleCollision".
struct ParticleCollisionRecord
{
    Vector3f point;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};

// The live particles of one system, one array per attribute, all of the same
// length. Optional channels appear when a module needs them and stay.
class ParticleBuffer
{
public:
    static constexpr int kMaxEmitAccumulators = 2;

    // The particle count; capacity is the position channel's.
    size_t Count() const { return position.size(); }
    size_t Capacity() const { return position.capacity(); }

    void EnableAxisOfRotation();
    void EnableAngularVelocity();
    void Enable3DRotation();
    void EnableEmitterVelocity();
    void SetRecordsCollisionEvents(bool on);
    void SetEmitAccumulatorCount(int count);

    bool UsesAxisOfRotation() const { return m_UsesAxisOfRotation; }
    bool UsesAngularVelocity() const { return m_UsesAngularVelocity; }
    bool Uses3DRotation() const { return m_Uses3DRotation; }
    bool UsesEmitterVelocity() const { return m_UsesEmitterVelocity; }
    bool RecordsCollisionEvents() const { return m_RecordsCollisionEvents; }
    int GetEmitAccumulatorCount() const { return m_EmitAccumulatorCount; }

    void Reserve(size_t count);
    // New entries are left uninitialised.
    void Resize(size_t count);
    void Swap(size_t i, size_t j);
    // Particle b over particle a.
    void Copy(size_t a, size_t b);
    // Particle i dies: the last particle moves into its slot.
    void Kill(size_t i)
    {
        Copy(i, Count() - 1);
        Resize(Count() - 1);
    }
    // Every particle of source from index pos on (the caller has resized).
    void Append(const ParticleBuffer& source, size_t pos, bool withAxis, bool withAccumulators);
    // Appends staging's particles and empties it.
    void MergeStaging(ParticleBuffer& staging);

    void AppendEvent(const ParticleCollisionRecord& record);
    void SortEvents();
    void SwapEvents();
    dynamic_array<ParticleCollisionRecord>& CurrentEvents() { return m_CollisionEvents[m_CurrentEvents]; }
    // The list the manager delivers: the one filled before the last swap.
    const dynamic_array<ParticleCollisionRecord>& DeliveredEvents() const
    {
        return m_CollisionEvents[1 - m_CurrentEvents];
    }

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> emitterVelocity;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> rotationX;
    dynamic_array<float> rotationY;
    dynamic_array<float> rotation;
    dynamic_array<float> angularVelocityX;
    dynamic_array<float> angularVelocityY;
    dynamic_array<float> angularVelocityZ;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<uint32_t> randomSeed;
    dynamic_array<float> lifetimePercent;
    dynamic_array<float> invStartLifetime;
    dynamic_array<float> emitAccumulator[kMaxEmitAccumulators];

private:
    // Calls f on every present channel (optional ones by their flags).
    template <class F>
    void ForEachChannel(F&& f);

    dynamic_array<ParticleCollisionRecord> m_CollisionEvents[2];
    int m_CurrentEvents = 0;
    bool m_UsesAxisOfRotation = false;
    bool m_UsesAngularVelocity = false;
    bool m_Uses3DRotation = false;
    bool m_UsesEmitterVelocity = false;
    bool m_RecordsCollisionEvents = false;
    int m_EmitAccumulatorCount = 0;
};
