/*
 * Keeps a system's particles as parallel arrays and moves whole particles among them. Reserve,
 * Resize, Swap and Copy go through ForEachChannel, so the arrays selected by the flags stay the
 * same length. The Enable functions switch an optional channel on and fill it for particles
 * already present. MergeStaging brings new particles in from a second buffer through Append.
 * Collision records live apart in two lists that SwapEvents switches between filling and delivery.
 */
#include "Runtime/Particles/ParticleBuffer.h"

#include <algorithm>
#include <utility>

namespace
{
template <class T>
void SizeAndFill(dynamic_array<T>& channel, size_t count, const T& value)
{
    // Clearing first makes all entries new to the resize, so old contents are overwritten with
    // value too.
    channel.clear();
    channel.resize_with_value(count, value);
}

// Grows to exactly `count` when short.
template <class T>
void ResizeChannel(dynamic_array<T>& channel, size_t count)
{
    channel.resize_with_value(count, T(), kResizeExact);
}

template <class T>
void CopyRange(dynamic_array<T>& to, const dynamic_array<T>& from, size_t pos)
{
    // Copies the whole of from, so to must already hold at least pos + from.size() entries.
    std::copy(from.begin(), from.end(), to.begin() + pos);
}
} // namespace

// A new per-particle array has to be listed here, and in Append, or its length and order drift
// from position's.
template <class F>
void ParticleBuffer::ForEachChannel(F&& f)
{
    f(position);
    f(velocity);
    f(animatedVelocity);
    if (m_UsesEmitterVelocity)
        f(emitterVelocity);
    if (m_UsesAxisOfRotation)
        f(axisOfRotation);
    if (m_Uses3DRotation)
    {
        f(rotationX);
        f(rotationY);
    }
    f(rotation);
    if (m_UsesAngularVelocity)
    {
        // The X and Y spin arrays exist only when both flags are set; Z needs just the angular
        // velocity flag.
        if (m_Uses3DRotation)
        {
            f(angularVelocityX);
            f(angularVelocityY);
        }
        f(angularVelocityZ);
    }
    f(size);
    f(color);
    f(randomSeed);
    f(lifetimePercent);
    f(invStartLifetime);
    for (int i = 0; i < m_EmitAccumulatorCount; ++i)
        f(emitAccumulator[i]);
}

void ParticleBuffer::EnableAxisOfRotation()
{
    m_UsesAxisOfRotation = true;
    SizeAndFill(axisOfRotation, Count(), Vector3f(0.0f, 1.0f, 0.0f));
}

void ParticleBuffer::EnableAngularVelocity()
{
    m_UsesAngularVelocity = true;
    SizeAndFill(angularVelocityZ, Count(), 0.0f);
    if (m_Uses3DRotation)
    {
        SizeAndFill(angularVelocityX, Count(), 0.0f);
        SizeAndFill(angularVelocityY, Count(), 0.0f);
    }
}

void ParticleBuffer::Enable3DRotation()
{
    m_Uses3DRotation = true;
    SizeAndFill(rotationX, Count(), 0.0f);
    SizeAndFill(rotationY, Count(), 0.0f);
    // Spin enabled before 3D rotation has only its Z array. Running the enable again, now with the
    // 3D flag set, adds X and Y, and also resets Z to zero.
    if (m_UsesAngularVelocity)
        EnableAngularVelocity();
}

void ParticleBuffer::EnableEmitterVelocity()
{
    m_UsesEmitterVelocity = true;
    SizeAndFill(emitterVelocity, Count(), Vector3f(0.0f, 0.0f, 0.0f));
}

void ParticleBuffer::SetRecordsCollisionEvents(bool on)
{
    if (m_RecordsCollisionEvents == on)
        return;
    m_RecordsCollisionEvents = on;
    // Both lists go, so records gathered earlier are not delivered after recording is switched
    // off.
    if (!on)
    {
        m_CollisionEvents[0].Clear();
        m_CollisionEvents[1].Clear();
    }
}

void ParticleBuffer::SetEmitAccumulatorCount(int count)
{
    count = std::clamp(count, 0, kMaxEmitAccumulators);
    // Going from 1 to 2 fills only the second accumulator and leaves the first one's values alone.
    // Lowering the count merely hides arrays from ForEachChannel; they are refilled when the count
    // rises again.
    for (int i = m_EmitAccumulatorCount; i < count; ++i)
        SizeAndFill(emitAccumulator[i], Count(), 0.0f);
    m_EmitAccumulatorCount = count;
}

void ParticleBuffer::Reserve(size_t count)
{
    ForEachChannel([count](auto& channel) { channel.reserve(std::max(count, channel.capacity())); });
}

void ParticleBuffer::Resize(size_t count)
{
    ForEachChannel([count](auto& channel) { ResizeChannel(channel, count); });
}

void ParticleBuffer::Swap(size_t i, size_t j)
{
    ForEachChannel([i, j](auto& channel) { std::swap(channel[i], channel[j]); });
}

void ParticleBuffer::Copy(size_t a, size_t b)
{
    ForEachChannel([a, b](auto& channel) { channel[a] = channel[b]; });
}

// The flags tested are this buffer's, so source should have the same optional channels enabled.
// The axis and the accumulators are left to the caller's choice.
void ParticleBuffer::Append(const ParticleBuffer& source, size_t pos, bool withAxis, bool withAccumulators)
{
    CopyRange(position, source.position, pos);
    CopyRange(velocity, source.velocity, pos);
    CopyRange(animatedVelocity, source.animatedVelocity, pos);
    CopyRange(rotation, source.rotation, pos);
    if (m_Uses3DRotation)
    {
        CopyRange(rotationX, source.rotationX, pos);
        CopyRange(rotationY, source.rotationY, pos);
    }
    if (m_UsesAngularVelocity)
    {
        CopyRange(angularVelocityZ, source.angularVelocityZ, pos);
        if (m_Uses3DRotation)
        {
            CopyRange(angularVelocityX, source.angularVelocityX, pos);
            CopyRange(angularVelocityY, source.angularVelocityY, pos);
        }
    }
    if (m_UsesEmitterVelocity)
        CopyRange(emitterVelocity, source.emitterVelocity, pos);
    CopyRange(size, source.size, pos);
    CopyRange(color, source.color, pos);
    CopyRange(randomSeed, source.randomSeed, pos);
    CopyRange(lifetimePercent, source.lifetimePercent, pos);
    CopyRange(invStartLifetime, source.invStartLifetime, pos);
    if (withAxis)
        CopyRange(axisOfRotation, source.axisOfRotation, pos);
    if (withAccumulators)
        for (int i = 0; i < m_EmitAccumulatorCount; ++i)
            CopyRange(emitAccumulator[i], source.emitAccumulator[i], pos);
}

void ParticleBuffer::MergeStaging(ParticleBuffer& staging)
{
    const size_t added = staging.Count();
    if (added == 0)
        return;
    // The old count must be read before Resize changes it: with 10 particles and 3 staged, the
    // buffer grows to 13 and Append writes entries 10 to 12.
    const size_t pos = Count();
    Resize(pos + added);
    Append(staging, pos, m_UsesAxisOfRotation, m_EmitAccumulatorCount > 0);
    staging.Resize(0);
}

void ParticleBuffer::AppendEvent(const ParticleCollisionRecord& record)
{
    m_CollisionEvents[m_CurrentEvents].push_back(record);
}

void ParticleBuffer::SortEvents()
{
    // Puts records of the same body next to each other. The order within one body is unspecified,
    // as std::sort is not stable.
    dynamic_array<ParticleCollisionRecord>& events = CurrentEvents();
    std::sort(events.begin(), events.end(),
              [](const ParticleCollisionRecord& a, const ParticleCollisionRecord& b)
              { return a.bodyInstanceID < b.bodyInstanceID; });
}

void ParticleBuffer::SwapEvents()
{
    // The index flips before the clear, so the list just filled becomes DeliveredEvents() and only
    // the older one is emptied.
    m_CurrentEvents = 1 - m_CurrentEvents;
    m_CollisionEvents[m_CurrentEvents].Clear();
}
