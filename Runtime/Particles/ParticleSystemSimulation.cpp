/*
 * Advances a particle system by one update and hands its births and bounds on. PrepareUpdate()
 * merges staged particles and snapshots what the update reads from sub-emitters; Update() then
 * turns elapsed time into steps that age, move, kill and emit particles, or rebuilds them from
 * emission batches in procedural mode. Births for sub-emitters are either placed at once in their
 * staging buffer or, when deferred, queued in m_State. FinishUpdate() must come last: it returns
 * the borrowed random generators, delivers the queue, drops the snapshots and publishes the
 * bounds.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleRendererLink.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Longest step in seconds that GetStepSize() gives when the step is not fixed.
constexpr float kMaxStep = 0.03f;
// Steps one update may take. A backlog past them (a playback speed of
// millions, say) is dropped, as one too large for its step is: an update's
// cost stays bounded, whatever the speed.
constexpr int kMaxStepsPerUpdate = 1000;
// Update() does nothing further for a step shorter than this, which also keeps a zero step out of
// the divisions by step length.
constexpr float kMinStep = 0.00001f;
// Upper limit on the sub-emitter births one update may queue; PrepareUpdate() reserves up to this
// many records.
constexpr size_t kMaxPendingSubEmissions = 1024;
// Buffers reserve room in multiples of this, so a few extra births seldom need a new reservation
// size.
constexpr size_t kCapacityGranule = 64;
// Stands for an endless active span, given to sub-emitters that loop.
constexpr float kLargestFloat = std::numeric_limits<float>::max();
// Length in seconds of the emission window counted when a particle dies, since a death has no
// duration of its own.
constexpr float kSubEmissionInstant = 0.0001f;

size_t RoundUpToGranule(size_t count)
{
    // Integer division drops the remainder: 100 becomes 163 / 64 = 2 granules, so 128, while 64
    // stays 64 and 0 stays 0.
    return (count + kCapacityGranule - 1) / kCapacityGranule * kCapacityGranule;
}

// The rotation that looks along `direction`, with an up vector that turns
// from +z towards +y as the direction approaches z; identity when none forms.
Matrix4x4f EmissionFrame(const Vector3f& direction, const Vector3f& position)
{
    Matrix4x4f frame;
    // For direction (0, 0, 1) blend is 1, up is +y and right comes out as +x, giving no rotation.
    // For (1, 0, 0) blend is 0, up is +z and right is +y.
    const float blend = std::fabs(Dot(direction, Vector3f(0.0f, 0.0f, 1.0f)));
    const Vector3f up = Vector3f(0.0f, 0.0f, 1.0f) * (1.0f - blend) + Vector3f(0.0f, 1.0f, 0.0f) * blend;
    const Vector3f right = Cross(up, direction);
    const float rightLength = Magnitude(right);
    // Fails for a zero direction and for one parallel to the blended up vector, where dividing by
    // rightLength would blow up. The frame then keeps its initial rotation and takes only the
    // position.
    if (SqrMagnitude(direction) > 0.0f && rightLength > 1e-6f)
    {
        const Vector3f x = right / rightLength;
        const Vector3f y = Cross(direction, x);
        for (int row = 0; row < 3; ++row)
        {
            frame.Get(row, 0) = x[row];
            frame.Get(row, 1) = y[row];
            frame.Get(row, 2) = direction[row];
        }
    }
    frame.Get(0, 3) = position.x;
    frame.Get(1, 3) = position.y;
    frame.Get(2, 3) = position.z;
    return frame;
}

// The x and y angles move only in buffers with 3D rotation; `rotation` holds the z angle. Without
// the angular velocity channel there is nothing to read, hence the early return.
void AdvanceRotation(ParticleBuffer& buffer, size_t i, float dt)
{
    if (!buffer.UsesAngularVelocity())
        return;
    if (buffer.Uses3DRotation())
    {
        buffer.rotationX[i] += dt * buffer.angularVelocityX[i];
        buffer.rotationY[i] += dt * buffer.angularVelocityY[i];
    }
    buffer.rotation[i] += dt * buffer.angularVelocityZ[i];
}
} // namespace

// A fixed step ignores dt. Otherwise dt is split into equal steps of at most kMaxStep, so they add
// up to dt: 0.1 s needs ceil(3.33) = 4 steps of 0.025 s.
float ParticleSystem::GetStepSize(bool fixedStep, float dt) const
{
    if (fixedStep)
        return GetParticleFrameTime().fixedDeltaTime;
    if (dt <= kMaxStep)
        return dt;
    return dt / std::ceil(dt / kMaxStep);
}

// Seeds a fresh generator each time, so the same seed and settings give the same delay, and the
// emission's own random sequence is not touched. SnapshotSubEmitters() relies on this to ask for a
// sub-emitter's delay again every update.
float ParticleSystem::DrawStartDelay() const
{
    ParticleRandom random;
    random.SetSeed(m_Settings.randomSeed);
    return m_Settings.startDelay.Evaluate(0.0f, random.NextFloat());
}

// Turns on the optional per-particle arrays that the renderer and the enabled modules need. It
// only adds channels; turning a module off leaves its arrays in place.
void ParticleSystem::EnsureChannels()
{
    ParticleRendererInfo renderer;
    const ParticleRendererLink& link = GetParticleRendererLink();
    const bool hasRenderer =
        link.getInfo != nullptr && GetGameObjectPtr() != nullptr && link.getInfo(GetGameObject(), renderer);
    const InitialModule& initial = m_Shared->initial;
    const RotationModule& rotation = m_Shared->rotation;
    const RotationBySpeedModule& rotationBySpeed = m_Shared->rotationBySpeed;
    // One module with separate axes is enough to need x and y angles for the whole buffer.
    const bool rotation3D = (initial.GetEnabled() && initial.rotation3D) ||
                            (rotation.GetEnabled() && rotation.separateAxes) ||
                            (rotationBySpeed.GetEnabled() && rotationBySpeed.separateAxes);
    const bool angular = rotation.GetEnabled() || rotationBySpeed.GetEnabled();
    const bool emitterVelocity =
        m_InheritVelocity.GetEnabled() && m_InheritVelocity.NeedsEmitterVelocityChannel();
    // Staging gets the same channels as the main buffer because its particles are later merged
    // into it.
    for (ParticleBuffer* buffer : {&m_Shared->particles, &m_Staging})
    {
        if (hasRenderer && renderer.renderMode == 4 && !buffer->UsesAxisOfRotation())
            buffer->EnableAxisOfRotation();
        if (rotation3D && !buffer->Uses3DRotation())
            buffer->Enable3DRotation();
        if (angular && !buffer->UsesAngularVelocity())
            buffer->EnableAngularVelocity();
        if (emitterVelocity && !buffer->UsesEmitterVelocity())
            buffer->EnableEmitterVelocity();
    }
}

// Gathers what Update() reads, before it runs. The order matters: the transform is refreshed
// first, as the shape takes its matrix, and staged particles are merged before the sub-emitter
// estimate counts particles.
void ParticleSystem::PrepareUpdate(float deltaTime, bool fixedStep)
{
    // Must be taken before UpdateTransformState() replaces the matrix; Update() divides the
    // difference by the frame time to get the emitter's velocity.
    m_State.previousPosition = m_State.localToWorld.GetPosition();
    UpdateTransformState();
    ParticleBuffer& particles = m_Shared->particles;
    particles.MergeStaging(m_Staging);
    if (m_Sub.GetEnabled())
    {
        const int births = m_Sub.GetSubEmitterCount(kSubEmitterBirth);
        if (births > 0)
        {
            // Each birth slot needs its own accumulator per particle, in staging too, since
            // TriggerBirthSubEmitters() stops at the buffer's accumulator count.
            particles.SetEmitAccumulatorCount(births);
            m_Staging.SetEmitAccumulatorCount(births);
        }
        SnapshotSubEmitters();
    }
    if (m_State.deferSubEmission)
    {
        // Room is sized by snapshots times the estimate: 2 snapshots and an estimate of 105
        // reserve 210 records, and 20 snapshots reserve 1024, not 2100. RecordSubEmission() drops
        // births past this capacity, so the array does not grow during the update.
        size_t snapshots = 0;
        for (const auto& list : m_State.subEmitters)
            snapshots += list.size();
        m_State.pendingCapacity = 0;
        if (snapshots > 0)
            m_State.pendingCapacity =
                std::min(snapshots * CountSubEmitterEstimate(deltaTime, fixedStep), kMaxPendingSubEmissions);
        m_State.pendingSubEmissions.clear();
        m_State.pendingSubEmissions.reserve(m_State.pendingCapacity);
    }
    if (m_ExternalForces.GetEnabled())
        m_ExternalForces.CollectWindZones(m_State, GetParticleFrameTime().currentTime);
    if (m_Collision.GetEnabled())
        m_Collision.PreparePlanes(m_State);
    if (m_Shape.GetEnabled())
        m_Shape.Prepare(m_State.worldToLocal);
}

// Copies each sub-emitter's emission settings, delay and active span, so that births can be
// counted from the copy. It also readies the sub-emitters to receive particles. FinishUpdate()
// drops the lists, and a queued record's index is valid only until then.
void ParticleSystem::SnapshotSubEmitters()
{
    m_State.heldSubEmitterRandoms.clear();
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        dynamic_array<SubEmitterSnapshot>& list = m_State.subEmitters[kind];
        list.clear();
        ParticleSystem* systems[SubModule::kSlotsPerKind];
        const int count = m_Sub.GetSubEmitters(kind, systems);
        for (int i = 0; i < count; ++i)
        {
            ParticleSystem& sub = *systems[i];
            // Channels have to exist before births are started in the sub-emitter's buffers.
            sub.EnsureChannels();
            sub.m_State.isSubEmitter = true;
            // A sub-emitter emits nothing by its own clock; its particles come from the parent's
            // births and deaths.
            sub.m_State.stopEmitting = true;
            sub.m_State.proceduralInvalidated = true;
            // Births delivered after the jobs place on the sub-emitter's mesh too.
            if (sub.m_Shape.GetEnabled())
                sub.m_Shape.Prepare(sub.m_State.worldToLocal);
            SubEmitterSnapshot snapshot{&sub, sub.m_Emission, 0.0f, 0.0f, HoldSubEmitterRandom(sub)};
            if (kind == kSubEmitterBirth)
            {
                // Only births are tested against a delay and a span, in TriggerBirthSubEmitters();
                // other kinds keep 0 for both.
                snapshot.startDelay = sub.DrawStartDelay();
                snapshot.activeSpan = sub.m_Settings.looping ? kLargestFloat : sub.m_Settings.lengthInSec;
            }
            list.push_back(snapshot);
        }
    }
}

// Returns an index into heldSubEmitterRandoms, or -1 to draw from the sub-emitter's own generator.
int32_t ParticleSystem::HoldSubEmitterRandom(ParticleSystem& sub)
{
    // Only a job needs a copy; a system counting its own births stays on
    // its own generator, which its emission goes on drawing from.
    if (!m_State.deferSubEmission || &sub == this)
        return -1;
    dynamic_array<HeldSubEmitterRandom>& held = m_State.heldSubEmitterRandoms;
    // A system used in several slots shares one copy. With two copies both slots would draw the
    // same numbers, and FinishUpdate() would write back just the last one.
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i].system == &sub)
            return int32_t(i);
    held.push_back(HeldSubEmitterRandom{&sub, sub.m_Emission.GetRandom()});
    return int32_t(held.size() - 1);
}

// Estimates how many births one snapshot may cause, by walking the emission through the update
// without emitting. The result is the final count plus the counts summed over the steps plus 5: 10
// particles, no emission and three steps give 10 + 30 + 5 = 45.
size_t ParticleSystem::CountSubEmitterEstimate(float deltaTime, bool fixedStep)
{
    const float step = GetStepSize(fixedStep, deltaTime) * m_Settings.speed;
    if (step < 0.0001f)
        return 0;
    const size_t particles = GetParticleCount();
    // The walk below would not take a single step here, so the present particles and the spare 5
    // are the estimate.
    if (step > deltaTime)
        return particles + 5;
    const ParticleEmissionState saved = m_State.emissionState;
    const ParticleRandom savedRandom = m_Emission.GetRandom();
    // The walk counts on a copy, so the emission carry of the real update stays as it was.
    ParticleEmissionState emission = m_State.emissionState;
    size_t n = particles;
    size_t sum = 0;
    float time = m_State.time;
    const float length = m_Settings.lengthInSec;
    for (float walked = 0.0f; walked + step <= deltaTime; walked += step)
    {
        float next = time + step;
        next = m_Settings.looping ? std::fmod(next, length) : std::min(next, length);
        if (m_Emission.GetEnabled())
            n +=
                m_Emission.CalculateEmissionCount(emission, m_State.emitterVelocity, time, next, step, length)
                    .total;
        sum += n;
        time = next;
    }
    m_State.emissionState = saved;
    // The walk must not shift the system's own random sequence.
    m_Emission.GetRandom() = savedRandom;
    return n + sum + 5;
}

// Moves m_State.emissionState on over the span from t0 to t1. Call it once per span and start the
// counted particles before the next call, because StartParticles() reads the carry and spacing it
// leaves behind.
EmissionModule::Counts ParticleSystem::EmitCount(float t0, float t1, float step)
{
    if (!m_Emission.GetEnabled())
        return {0, 0};
    return m_Emission.CalculateEmissionCount(m_State.emissionState, m_State.emitterVelocity, t0, t1, step,
                                             m_Settings.lengthInSec);
}

// Runs one update: settles the start delay and emitter velocity, adds the scaled time to the
// backlog, works it off in UpdateSteps() and measures the bounds. Time that does not fill a step
// stays in pendingTime for the next update.
void ParticleSystem::Update(ParticleBuffer& particles, float deltaTime, bool fixedStep, bool procedural,
                            uint32_t raycastBudget)
{
    m_State.raycastBudget = raycastBudget;
    if (m_State.needDelayEval)
    {
        // On the first update there is no earlier position to compare with; using the present one
        // makes the emitter velocity 0 instead of a jump from wherever the transform was.
        m_State.previousPosition = m_State.localToWorld.GetPosition();
        // A nonzero cullTime keeps the delay already running instead of drawing it afresh.
        if (m_State.cullTime == 0.0)
            m_State.delayLeft = DrawStartDelay();
        m_State.needDelayEval = false;
    }
    // Too short a frame would blow up the division, so the last velocity is kept. In local space
    // particles already follow the transform, and the velocity is 0.
    if (deltaTime > 0.0001f && m_State.playing)
        m_State.emitterVelocity =
            m_Settings.moveWithTransform
                ? Vector3f(0.0f, 0.0f, 0.0f)
                : (m_State.localToWorld.GetPosition() - m_State.previousPosition) / deltaTime;
    EnsureChannels();
    if (m_Collision.GetEnabled())
        m_Collision.PlanesToLocalSpace(m_Settings, m_State);

    // A negative speed counts as 0, so time does not run backwards.
    const float scaled = std::max(0.0f, m_Settings.speed) * deltaTime;
    const float step = GetStepSize(fixedStep, scaled);
    if (step < kMinStep)
        return;
    if (m_State.playing)
    {
        m_State.pendingTime += scaled;
        // Emission by distance is done once for the whole update, since the emitter's movement is
        // known per update and not per step. UpdateSteps() leaves this type out to avoid emitting
        // twice.
        if (m_Emission.GetType() == EmissionModule::kRateOverDistance && !m_State.stopEmitting)
        {
            const float length = m_Settings.lengthInSec;
            float t1 = m_State.time + m_State.pendingTime;
            t1 = m_Settings.looping ? std::fmod(t1, length) : std::min(t1, length);
            const EmissionModule::Counts counts = EmitCount(m_State.time, t1, scaled);
            EmitParticles(particles, t1, scaled, counts.rate, counts.total, 0.0f);
        }
        UpdateSteps(step, procedural);
        if (procedural)
            UpdateProcedural();
    }
    UpdateBounds();
}

// Takes the remaining delay out of `time` and leaves what is over. With 0.3 s of delay left, 0.2 s
// is swallowed whole and leaves a delay of 0.1 s; the next 0.25 s ends the delay and passes on
// 0.15 s.
void ParticleSystem::ConsumeStartDelay(float& time)
{
    if (m_State.delayLeft <= 0.0f)
        return;
    // A result below zero is the time by which the delay was overshot, which is why its negation
    // is handed back.
    m_State.delayLeft -= time;
    if (m_State.delayLeft > 0.0f)
    {
        time = 0.0f;
        return;
    }
    time = -m_State.delayLeft;
    m_State.delayLeft = 0.0f;
}

// Moves the system clock by one step, wrapping or stopping it at the cycle's end. In a 5 s loop,
// 4.99 + 0.03 becomes 0.02 and the loop count rises by one.
void ParticleSystem::AdvanceTime(float step)
{
    m_State.time += step;
    // Births queued in earlier steps grow older with each later one, so that EmitIntoSubEmitter()
    // can catch them up on delivery.
    for (PendingSubEmission& record : m_State.pendingSubEmissions)
        record.age += step;
    const float length = m_Settings.lengthInSec;
    if (m_Settings.looping)
    {
        if (m_State.time > length)
        {
            m_State.time -= length;
            ++m_State.loopCount;
        }
    }
    else
    {
        m_State.time = std::min(m_State.time, length);
    }
}

// Works off pendingTime step by step. In each step the existing particles are updated first and
// new ones emitted after, so a new particle is not moved for a full step it did not live through.
void ParticleSystem::UpdateSteps(float step, bool procedural)
{
    ConsumeStartDelay(m_State.pendingTime);
    ParticleBuffer& particles = m_Shared->particles;
    const float length = m_Settings.lengthInSec;
    // Keeps its value between passes, so a lengthened step lasts until the backlog is down to 5 s.
    // With 12 s pending, a step of 0.02 s and a 5 s cycle, seven steps of 1 s bring it to 5 s, and
    // 0.02 s steps do the rest.
    float current = step;
    for (int taken = 0; m_State.pendingTime >= step; ++taken)
    {
        if (taken == kMaxStepsPerUpdate)
        {
            m_State.pendingTime = 0.0f;
            break;
        }
        // A long backlog is caught up in longer steps, bounded by the cycle.
        if (m_State.pendingTime > 10.0f)
            current = current > 1.0f ? current : std::min(1.0f, length);
        else if (m_State.pendingTime > 5.0f)
            current = current > 0.2f ? current : std::min(0.2f, length);
        else
            current = step;
        if (m_State.pendingTime < current)
            break;
        // A backlog too large for the step to change it is never caught up.
        if (m_State.pendingTime - current == m_State.pendingTime)
        {
            m_State.pendingTime = 0.0f;
            break;
        }
        const float t0 = m_State.time;
        AdvanceTime(current);
        const float t1 = m_State.time;
        // Steps still to come in this update after the present one: 0.06 s pending at 0.02 s a
        // step gives 2. StartParticles() uses it to place births where the emitter was that long
        // ago.
        const float extraSteps = std::max(0.0f, m_State.pendingTime / current - 1.0f);
        // A one-shot system has reached its end. As stopEmitting is set before the emission below,
        // this last step emits nothing, while living particles go on.
        if (t1 >= length && !m_Settings.looping)
        {
            m_State.needRestart = true;
            m_State.stopEmitting = true;
            m_State.cullTime = 0.0;
        }
        if (procedural)
        {
            // Procedural particles are not stepped; their batches just age, and UpdateProcedural()
            // computes the particles from that age.
            for (ProceduralEmissionBatch& batch : m_State.proceduralBatches)
                batch.age += current;
        }
        else
        {
            UpdateModulesIncremental(particles, 0, current);
        }
        if (m_Emission.GetType() != EmissionModule::kRateOverDistance && !m_State.stopEmitting)
        {
            const EmissionModule::Counts counts = EmitCount(t0, t1, current);
            if (procedural)
                RecordProceduralBatch(t1, current, counts);
            else
                EmitParticles(particles, t1, current, counts.rate, counts.total, extraSteps);
        }
        m_State.pendingTime -= current;
        // Births that a sub-emission put into this system's own staging join the main buffer here,
        // once no loop is running over it.
        particles.MergeStaging(m_Staging);
        // Bounds are otherwise measured once, at the end of Update(). With external forces on,
        // each further step starts with fresh ones.
        if (!procedural && m_State.pendingTime >= current && m_ExternalForces.GetEnabled())
            UpdateBounds();
    }
}

// Notes an emission instead of creating particles, cut to the room left under the particle limit.
// With a limit of 100, 90 recorded and 25 wanted, 10 are kept.
void ParticleSystem::RecordProceduralBatch(float time, float step, const EmissionModule::Counts& counts)
{
    int64_t total = 0;
    // A batch counts in full until UpdateProcedural() removes it, even when some of its particles
    // have already died.
    for (const ProceduralEmissionBatch& batch : m_State.proceduralBatches)
        total += batch.count;
    const int64_t maxParticles = std::max(m_Shared->initial.maxNumParticles, 0);
    const int64_t allowed = std::min(maxParticles, total + int64_t(counts.total)) - total;
    if (allowed <= 0)
        return;
    const ParticleEmissionState& emission = m_State.emissionState;
    m_State.proceduralBatches.push_back(ProceduralEmissionBatch{time, 0.0f, emission.carry,
                                                                step * emission.perParticleStep,
                                                                int32_t(allowed), int32_t(counts.rate), 0});
}

// Rebuilds all particles from the batches, from an empty buffer, with closed formulas in place of
// steps. Nothing written to the particles here carries over to the next update; only the batches
// do.
void ParticleSystem::UpdateProcedural()
{
    ParticleBuffer& particles = m_Shared->particles;
    particles.Resize(0);
    int64_t total = 0;
    for (const ProceduralEmissionBatch& batch : m_State.proceduralBatches)
        total += batch.count;
    particles.Reserve(size_t(total));
    InitialModule& initial = m_Shared->initial;
    const Matrix4x4f matrix = m_Settings.moveWithTransform ? Matrix4x4f() : m_State.localToWorld;
    const Vector3f gravity = initial.GetGravity(m_Settings, m_State);
    dynamic_array<ProceduralEmissionBatch>& batches = m_State.proceduralBatches;
    for (size_t b = 0; b < batches.size();)
    {
        const ProceduralEmissionBatch& batch = batches[b];
        const size_t first = particles.Count();
        initial.StartProcedural(m_Settings, m_State, particles, batch);
        // The last batch is moved into the gap, so b stays put to look at the moved one. Batch
        // order is not kept.
        if (particles.Count() == first)
        {
            // Every particle of the batch has outlived its lifetime.
            batches[b] = batches.back();
            batches.pop_back();
            continue;
        }
        if (m_Shape.GetEnabled())
            m_Shape.Start(m_State, particles, matrix, first);
        const float u = batch.emitTime / m_Settings.lengthInSec;
        for (size_t i = first; i < particles.Count(); ++i)
        {
            const size_t k = i - first;
            const float r =
                ParticleStream(particles.randomSeed[i], ParticleStreamOffset::kStartSpeed).NextFloat();
            // The shape has set the velocity's direction by now, and the start speed scales it.
            // The draw uses the same seed and stream as ApplyStartSpeedAndInheritance(), so both
            // paths agree on a particle's speed.
            particles.velocity[i] *= initial.startSpeed.Evaluate(u, r);
            // Particles emitted by rate are spread over the step, the others share the batch's
            // age. With age 0.1, fraction 0.5 and spacing 0.005, the first two are 0.1025 s and
            // 0.1075 s old.
            const float w = int32_t(k) < batch.rateCount
                                ? batch.age + (float(k) + batch.fraction) * batch.spacing
                                : batch.age;
            // Position must be computed before gravity is added to the velocity, because the
            // formula p + v·w + g·w²/2 needs the starting velocity.
            particles.position[i] += particles.velocity[i] * w + gravity * (0.5f * w * w);
            particles.velocity[i] += gravity * w;
        }
        ++b;
    }
    if (m_Shared->rotation.GetEnabled())
        m_Shared->rotation.ApplyAnalytically(particles, initial.randomizeRotationDirection);
    if (m_Velocity.GetEnabled())
        m_Velocity.UpdateProcedural(m_Settings, m_State, particles);
    if (m_Force.GetEnabled())
        m_Force.ApplyAnalytically(m_Settings, m_State, particles);
}

// Runs the velocity and rotation modules on a single new particle for its part of a step. The
// order has to match UpdateModulesIncremental(), or particles would behave differently in their
// first step. Moving, ageing and sub-emission are left to StartParticles().
void ParticleSystem::UpdateModulesForOne(ParticleBuffer& buffer, size_t i, float dt)
{
    const size_t end = i + 1;
    const bool rotationActive = m_Shared->rotation.GetEnabled() || m_Shared->rotationBySpeed.GetEnabled();
    const float threshold = m_Shared->initial.randomizeRotationDirection;
    m_Shared->initial.Update(m_Settings, m_State, buffer, i, end, dt, rotationActive);
    if (m_Shared->rotation.GetEnabled())
        m_Shared->rotation.Update(buffer, i, end, threshold);
    if (m_Velocity.GetEnabled())
        m_Velocity.Update(m_Settings, m_State, buffer, i, end);
    if (m_InheritVelocity.GetEnabled())
        m_InheritVelocity.Update(m_Settings, m_State, buffer, i, end);
    if (m_Force.GetEnabled())
        m_Force.Update(m_Settings, m_State, buffer, i, end, dt);
    if (m_ExternalForces.GetEnabled())
        m_ExternalForces.Update(m_Settings, m_State, buffer, i, end, dt);
    if (m_ClampVelocity.GetEnabled())
        m_ClampVelocity.Update(m_Settings, m_State, buffer, i, end, dt);
    if (m_Shared->rotationBySpeed.GetEnabled())
        m_Shared->rotationBySpeed.Update(buffer, i, end, threshold);
}

// Steps the particles from `first` to the end of the buffer; the others stay as they are, which
// lets EmitIntoSubEmitter() catch up just the new ones.
void ParticleSystem::UpdateModulesIncremental(ParticleBuffer& buffer, size_t first, float dt)
{
    const size_t end = buffer.Count();
    const bool rotationActive = m_Shared->rotation.GetEnabled() || m_Shared->rotationBySpeed.GetEnabled();
    const float threshold = m_Shared->initial.randomizeRotationDirection;
    m_Shared->initial.Update(m_Settings, m_State, buffer, first, end, dt, rotationActive);
    if (m_Shared->rotation.GetEnabled())
        m_Shared->rotation.Update(buffer, first, end, threshold);
    if (m_Velocity.GetEnabled())
        m_Velocity.Update(m_Settings, m_State, buffer, first, end);
    if (m_InheritVelocity.GetEnabled())
        m_InheritVelocity.Update(m_Settings, m_State, buffer, first, end);
    if (m_Force.GetEnabled())
        m_Force.Update(m_Settings, m_State, buffer, first, end, dt);
    if (m_ExternalForces.GetEnabled())
        m_ExternalForces.Update(m_Settings, m_State, buffer, first, end, dt);
    // Comes after the velocity and force modules so that it works on the velocity they leave
    // behind.
    if (m_ClampVelocity.GetEnabled())
        m_ClampVelocity.Update(m_Settings, m_State, buffer, first, end, dt);
    if (m_Shared->rotationBySpeed.GetEnabled())
        m_Shared->rotationBySpeed.Update(buffer, first, end, threshold);
    // Particles move only after the modules have settled their velocity. This call can kill some,
    // so `end` is out of date afterwards and Count() is read again below.
    IntegrateParticles(buffer, first, dt);
    if (m_Sub.GetEnabled())
        TriggerBirthSubEmitters(buffer, first, buffer.Count(), dt);
    if (m_Collision.GetEnabled())
        m_Collision.Update(*this, buffer, first, dt);
}

// Ages and kills first, then moves the survivors, so a dying particle's sub-emission starts where
// the particle stood after the previous step.
void ParticleSystem::IntegrateParticles(ParticleBuffer& buffer, size_t first, float dt)
{
    for (size_t i = first; i < buffer.Count();)
    {
        // Age is kept in percent of the lifetime: 0.03 s of a 2 s life adds 0.03 * 100 * 0.5 =
        // 1.5. A particle at exactly 100 still lives.
        buffer.lifetimePercent[i] += dt * 100.0f * buffer.invStartLifetime[i];
        // After a kill another particle may stand at i, so the index does not advance.
        if (buffer.lifetimePercent[i] > 100.0f)
            KillParticle(buffer, i);
        else
            ++i;
    }
    const size_t count = buffer.Count();
    for (size_t i = first; i < count; ++i)
        buffer.position[i] += (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
    if (buffer.UsesAngularVelocity())
        for (size_t i = first; i < count; ++i)
            AdvanceRotation(buffer, i, dt);
}

// Death births are recorded before Kill(), which gives up the slot their position and velocity are
// read from. The emission is counted over the window from 0 to kSubEmissionInstant of a 1 s cycle.
void ParticleSystem::KillParticle(ParticleBuffer& buffer, size_t i)
{
    const dynamic_array<SubEmitterSnapshot>& deaths = m_State.subEmitters[kSubEmitterDeath];
    for (size_t s = 0; s < deaths.size(); ++s)
        RecordSubEmission(deaths[s], kSubEmitterDeath, int32_t(s), buffer, i, ParticleEmissionState{},
                          kSubEmissionInstant, kSubEmissionInstant, 1.0f);
    buffer.Kill(i);
}

// Grows the buffer by the wanted count, up to the particle limit, and starts the new tail. With a
// limit of 100, 90 alive and 25 wanted, n is 100, room is reserved for 128 and ten particles start
// at index 90.
void ParticleSystem::EmitParticles(ParticleBuffer& buffer, float time, float step, uint32_t rateCount,
                                   uint32_t count, float extraSteps)
{
    if (count == 0)
        return;
    const size_t oldCount = buffer.Count();
    const size_t maxParticles = size_t(std::max(m_Shared->initial.maxNumParticles, 0));
    const size_t n = std::min(maxParticles, oldCount + count);
    buffer.Reserve(RoundUpToGranule(n));
    buffer.Resize(n);
    // If the limit was lowered below the present count, the resize has cut the buffer and first
    // equals n, so nothing is started.
    const size_t first = std::min(n, oldCount);
    const Matrix4x4f matrix = m_Settings.moveWithTransform ? Matrix4x4f() : m_State.localToWorld;
    StartParticles(buffer, first, time, step, rateCount, extraSteps, matrix, m_State.emissionState);
}

// Expects the velocity to hold the emission direction that the initial and shape modules wrote,
// and must run once per new particle because it multiplies in place.
void ParticleSystem::ApplyStartSpeedAndInheritance(ParticleBuffer& buffer, size_t first, float time)
{
    const float u = time / m_Settings.lengthInSec;
    const MinMaxCurve& startSpeed = m_Shared->initial.startSpeed;
    const size_t count = buffer.Count();
    for (size_t i = first; i < count; ++i)
    {
        const float r = ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kStartSpeed).NextFloat();
        buffer.velocity[i] *= startSpeed.Evaluate(u, r);
    }
    // Inherited velocity is added after the scaling so that the start speed does not multiply it.
    // In local space the emitter velocity is 0 and the step is skipped.
    if (!m_Settings.moveWithTransform && m_InheritVelocity.GetEnabled() && m_InheritVelocity.AppliesAtBirth())
    {
        for (size_t i = first; i < count; ++i)
        {
            const float r =
                ParticleStream(buffer.randomSeed[i], ParticleStreamOffset::kInheritVelocity).NextFloat();
            buffer.velocity[i] += m_State.emitterVelocity * m_InheritVelocity.m_Curve.Evaluate(u, r);
        }
    }
}

// Sets up the particles from `first` on and then lives each through the part of the step since its
// birth. The initial module, shape and start speed come in that order, as each builds on what the
// one before wrote.
void ParticleSystem::StartParticles(ParticleBuffer& buffer, size_t first, float time, float step,
                                    uint32_t rateCount, float extraSteps, const Matrix4x4f& matrix,
                                    const ParticleEmissionState& emissionState)
{
    m_Shared->initial.Start(m_Settings, m_State, buffer, matrix, first, time);
    if (m_Shape.GetEnabled())
        m_Shape.Start(m_State, buffer, matrix, first);
    ApplyStartSpeedAndInheritance(buffer, first, time);
    // Counts the particles started, while i counts those kept. It rises after a kill too, so the
    // births stay evenly spread.
    size_t j = 0;
    for (size_t i = first; i < buffer.Count(); ++j)
    {
        // How much of the step has passed since birth, from 0 to 1. With a carry of 0.5 and a
        // spacing of 0.25, the first two rate particles get 0.125 and 0.375. Particles past
        // rateCount get 0 and are born at the step's end.
        const float fraction =
            j < rateCount
                ? std::clamp((float(j) + emissionState.carry) * emissionState.perParticleStep, 0.0f, 1.0f)
                : 0.0f;
        const float a = fraction * step;
        UpdateModulesForOne(buffer, i, a);
        // Births are placed at the emitter's present position; this moves them back along its
        // path, by their own part of the step and by the steps still to come.
        buffer.position[i] -= m_State.emitterVelocity * ((fraction + extraSteps) * step);
        buffer.lifetimePercent[i] += a * 100.0f * buffer.invStartLifetime[i];
        // A lifetime shorter than the particle's part of the step ends here, with its death
        // births. The slot is then looked at again.
        if (buffer.lifetimePercent[i] > 100.0f)
        {
            KillParticle(buffer, i);
            continue;
        }
        buffer.position[i] += (buffer.velocity[i] + buffer.animatedVelocity[i]) * a;
        AdvanceRotation(buffer, i, a);
        if (m_Sub.GetEnabled())
            TriggerBirthSubEmitters(buffer, i, i + 1, a);
        ++i;
    }
}

// Lets each particle in the range feed every birth slot whose delay has passed and whose span has
// not run out.
void ParticleSystem::TriggerBirthSubEmitters(ParticleBuffer& buffer, size_t first, size_t end, float dt)
{
    const dynamic_array<SubEmitterSnapshot>& births = m_State.subEmitters[kSubEmitterBirth];
    // The buffer may have fewer accumulators than there are slots, and the loop must not index
    // past them.
    const int accumulators = buffer.GetEmitAccumulatorCount();
    for (size_t s = 0; s < births.size() && int(s) < accumulators; ++s)
    {
        const SubEmitterSnapshot& snapshot = births[s];
        for (size_t j = first; j < end; ++j)
        {
            // Turns the percentage back into seconds: 25 percent of a 2 s life is 25 * 0.01 / 0.5
            // = 0.5 s.
            const float age = buffer.lifetimePercent[j] * 0.01f / buffer.invStartLifetime[j];
            const float a = age - snapshot.startDelay;
            // Written as a negated range so that a NaN age is skipped too.
            if (!(a >= 0.0f && a < snapshot.activeSpan))
                continue;
            // The fraction of a birth left from the previous step is kept per slot and particle;
            // without it, low rates would lose their remainder each step.
            ParticleEmissionState emission{0.0f, buffer.emitAccumulator[s][j]};
            RecordSubEmission(snapshot, kSubEmitterBirth, int32_t(s), buffer, j, emission, a, dt,
                              snapshot.activeSpan);
        }
    }
}

// Counts what one particle emits in the window ending at `time`, then queues or places it.
// Position and velocity are stored in world space, because the sub-emitter may have another
// transform.
void ParticleSystem::RecordSubEmission(const SubEmitterSnapshot& snapshot, int32_t kind, int32_t index,
                                       ParticleBuffer& buffer, size_t particle,
                                       ParticleEmissionState emissionState, float time, float step,
                                       float cycleLength)
{
    Vector3f position = buffer.position[particle];
    Vector3f velocity = buffer.velocity[particle] + buffer.animatedVelocity[particle];
    if (m_Settings.moveWithTransform)
    {
        position = m_State.localToWorld.MultiplyPoint3(position);
        velocity = m_State.localToWorld.MultiplyVector3(velocity);
    }
    // Counted with the snapshot's emission settings and the sub-emitter's own generator.
    ParticleRandom& random = snapshot.heldRandom >= 0
                                 ? m_State.heldSubEmitterRandoms[size_t(snapshot.heldRandom)].random
                                 : snapshot.system->m_Emission.GetRandom();
    // The snapshot stays unchanged: counting runs on a copy that borrows the generator, and the
    // advanced generator is put back so the next count continues the sequence.
    EmissionModule counter = snapshot.emission;
    counter.GetRandom() = random;
    // The window's start is held at 0, so a particle 0.01 s into its emission with a 0.03 s step
    // is counted from 0 to 0.01.
    const EmissionModule::Counts counts = counter.CalculateEmissionCount(
        emissionState, Vector3f(0.0f, 0.0f, 0.0f), std::max(0.0f, time - step), time, step, cycleLength);
    random = counter.GetRandom();
    // Written back before the empty check: a step that yields no birth still adds to the carry.
    if (kind == kSubEmitterBirth)
        buffer.emitAccumulator[index][particle] = emissionState.carry;
    if (counts.total == 0)
        return;
    PendingSubEmission record{emissionState,        position, velocity, kind, index, int32_t(counts.total),
                              int32_t(counts.rate), step,     time,     0.0f};
    if (m_State.deferSubEmission)
    {
        if (m_State.pendingSubEmissions.size() < m_State.pendingCapacity)
            m_State.pendingSubEmissions.push_back(record);
        return;
    }
    // On the main thread (a simulation call) the births go straight into the sub-emitter's staging.
    EmitIntoSubEmitter(*snapshot.system, record, true);
}

// Delivers the queued births into the sub-emitters' main buffers. Records name their target by
// kind and index, so the snapshot lists must still be filled.
void ParticleSystem::EmitSubEmitterBatches()
{
    for (const PendingSubEmission& record : m_State.pendingSubEmissions)
    {
        const dynamic_array<SubEmitterSnapshot>& list = m_State.subEmitters[record.kind];
        if (record.index < 0 || size_t(record.index) >= list.size() || list[record.index].system == nullptr)
            continue;
        EmitIntoSubEmitter(*list[record.index].system, record, false);
    }
    m_State.pendingSubEmissions.clear();
}

// Starts one record's particles in the sub-emitter, aimed along the parent particle's velocity,
// and wakes the sub-emitter if it had none.
void ParticleSystem::EmitIntoSubEmitter(ParticleSystem& sub, const PendingSubEmission& record, bool toStaging)
{
    if (record.count < 1)
        return;
    const float speed = Magnitude(record.velocity);
    // A particle nearly at rest has no usable direction; zero makes EmissionFrame() keep its
    // unrotated frame.
    const Vector3f direction = speed > 0.00001f ? record.velocity / speed : Vector3f(0.0f, 0.0f, 0.0f);
    Matrix4x4f frame = EmissionFrame(direction, record.position);
    ParticleSystemState& subState = sub.m_State;
    // The frame is in world space so far; a sub-emitter simulating locally needs it in its own
    // space.
    if (sub.m_Settings.moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyMatrices3x4(subState.worldToLocal, frame, local);
        frame = local;
    }
    float time = record.time;
    if (sub.m_Settings.looping)
        time = std::fmod(time, sub.m_Settings.lengthInSec);
    ParticleBuffer& buffer = toStaging ? sub.m_Staging : sub.m_Shared->particles;
    if (buffer.Count() == 0)
        sub.EnsureChannels();
    const size_t oldCount = buffer.Count();
    const size_t maxParticles = size_t(std::max(sub.m_Shared->initial.maxNumParticles, 0));
    const size_t n = std::min(maxParticles, oldCount + size_t(record.count));
    buffer.Reserve(RoundUpToGranule(n));
    buffer.Resize(n);
    const size_t first = std::min(n, oldCount);
    sub.StartParticles(buffer, first, time, record.step, uint32_t(record.rateCount), 0.0f, frame,
                       record.emissionState);
    // The target buffer held nothing before this birth, so the sub-emitter may be idle. It is set
    // playing with its own emission off and added to the manager.
    if (first == 0 && sub.GetParticleCount() + sub.m_Staging.Count() > 0)
    {
        subState.playing = true;
        subState.stopEmitting = true;
        if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
            manager->Add(sub);
    }
    // Catches up the time since the record was made, in whole fixed steps: an age of 0.05 s at
    // 0.02 s gives two steps and drops the last 0.01 s. The check on the step keeps the loop from
    // running forever; births placed at once have age 0.
    const float fixedStep = GetParticleFrameTime().fixedDeltaTime;
    if (fixedStep > 0.0001f)
        for (float age = record.age; age >= fixedStep; age -= fixedStep)
            sub.UpdateModulesIncremental(buffer, first, fixedStep);
}

// Bounds everything the settings can produce, from the longest lifetime and the extreme speeds,
// without looking at particles. The margin for particle size is added by UpdateBounds().
void ParticleSystem::AnalyticBounds(Vector3f& low, Vector3f& high) const
{
    const InitialModule& initial = m_Shared->initial;
    const float lifetime = initial.startLifetime.GetRange().second;
    const std::pair<float, float> speed = initial.startSpeed.GetRange();
    const float nearReach = lifetime * speed.first;
    const float farReach = lifetime * speed.second;
    // Particles start along z.
    low = Vector3f(0.0f, 0.0f, std::min({0.0f, nearReach, farReach}));
    // Zero is included because particles start there. A lifetime of 5 s with speeds from -1 to 2
    // spans z from -5 to 10.
    high = Vector3f(0.0f, 0.0f, std::max({0.0f, nearReach, farReach}));
    if (m_Shape.GetEnabled())
        m_Shape.GetBounds(low, high, m_State.shapeScale, nearReach, farReach);
    // Gravity widens just the side it pulls towards: -9.81 along y over 2 s lowers the y minimum
    // by 19.62 and leaves the maximum alone.
    const Vector3f fall = initial.GetGravity(m_Settings, m_State) * (0.5f * lifetime * lifetime);
    for (int a = 0; a < 3; ++a)
    {
        low[a] += std::min(fall[a], 0.0f);
        high[a] += std::max(fall[a], 0.0f);
    }
    if (m_Velocity.GetEnabled())
    {
        Vector3f reachLow, reachHigh;
        m_Velocity.GetBounds(reachLow, reachHigh, m_State.worldToLocal, lifetime);
        low += reachLow;
        high += reachHigh;
    }
    if (m_Force.GetEnabled())
    {
        Vector3f reachLow, reachHigh;
        m_Force.GetBoundsOffset(reachLow, reachHigh, m_State.worldToLocal, lifetime);
        low += reachLow;
        high += reachHigh;
    }
}

// Needs at least one particle, since the box starts from the first position; UpdateBounds()
// handles the empty buffer before calling.
void ParticleSystem::ParticleBoundsOf(const ParticleBuffer& particles, bool stretched,
                                      const ParticleRendererInfo& renderer, Vector3f& low, Vector3f& high)
{
    const size_t count = particles.Count();
    // Plain comparisons: the library's fmin and fmax are calls, per component.
    auto include = [&low, &high](const Vector3f& p)
    {
        for (int a = 0; a < 3; ++a)
        {
            low[a] = p[a] < low[a] ? p[a] : low[a];
            high[a] = p[a] > high[a] ? p[a] : high[a];
        }
    };
    low = high = particles.position[0];
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f& p = particles.position[i];
        include(p);
        if (!stretched)
            continue;
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        const float speedSquared = SqrMagnitude(v);
        // A stretched particle trails behind its position. At speed 2 with no animated velocity,
        // velocity scale 0.1, length scale 2 and size 0.5, the factor is 0.1 + 1 / 2 = 0.6, so the
        // tail lies 1.2 behind. The threshold avoids dividing by a speed near 0.
        if (speedSquared > 0.00001f)
            include(p - particles.velocity[i] *
                            (renderer.velocityScale +
                             renderer.lengthScale * particles.size[i] / std::sqrt(speedSquared)));
    }
}

// Stores the box in simulation space; FinishUpdate() takes it to world space when the system
// simulates locally.
void ParticleSystem::UpdateBounds()
{
    const ParticleBuffer& particles = m_Shared->particles;
    const size_t count = particles.Count();
    ParticleRendererInfo renderer;
    const ParticleRendererLink& link = GetParticleRendererLink();
    const bool hasRenderer =
        link.getInfo != nullptr && GetGameObjectPtr() != nullptr && link.getInfo(GetGameObject(), renderer);
    Vector3f low(0.0f, 0.0f, 0.0f), high(0.0f, 0.0f, 0.0f);
    // Tested before the empty case, so a system that can run procedurally gets its full box even
    // with no particle alive.
    if (CanUseProcedural())
        AnalyticBounds(low, high);
    else if (count == 0)
    {
        m_State.boundsMin = low;
        m_State.boundsMax = high;
        return;
    }
    else
        ParticleBoundsOf(particles, hasRenderer && renderer.renderMode == 1, renderer, low, high);
    // A quad's corner lies up to 0.71 of its size from its centre; the size
    // modules can grow the drawn size beyond the start size.
    float margin = m_Shared->initial.startSize.GetRange().second * 0.71f;
    if (m_Shared->size.GetEnabled())
        margin *= m_Shared->size.curve.GetRange().second;
    if (m_Shared->sizeBySpeed.GetEnabled())
        margin *= m_Shared->sizeBySpeed.curve.GetRange().second;
    if (hasRenderer && renderer.renderMode == 4)
        margin *= renderer.largestMeshExtent;
    // A curve with a negative maximum would otherwise shrink the box. The pivot offset is added
    // after this, as it shifts the drawn shape whatever its size.
    margin = std::max(margin, 0.0f);
    if (hasRenderer)
        margin +=
            std::max({std::fabs(renderer.pivot.x), std::fabs(renderer.pivot.y), std::fabs(renderer.pivot.z)});
    const Vector3f grow(margin, margin, margin);
    m_State.boundsMin = low - grow;
    m_State.boundsMax = high + grow;
}

// Closes the update that PrepareUpdate() opened, in an order that counts: births are delivered
// while the snapshots and prepared shapes still exist, and these are let go afterwards.
void ParticleSystem::FinishUpdate()
{
    // Done before the births are delivered; writing the copies back later would undo any draws
    // made during delivery.
    for (const HeldSubEmitterRandom& held : m_State.heldSubEmitterRandoms)
        held.system->m_Emission.GetRandom() = held.random;
    m_State.heldSubEmitterRandoms.Clear();
    if (!m_State.pendingSubEmissions.empty())
        EmitSubEmitterBatches();
    for (auto& list : m_State.subEmitters)
    {
        for (const SubEmitterSnapshot& snapshot : list)
            if (snapshot.system != nullptr)
                snapshot.system->m_Shape.Finish();
        list.Clear();
    }
    m_State.pendingSubEmissions.Clear();
    m_State.pendingCapacity = 0;
    if (m_Collision.GetEnabled())
        m_Collision.ReleasePlanes(m_State);
    if (m_ExternalForces.GetEnabled())
        m_ExternalForces.ReleaseWindZones(m_State);
    m_Shape.Finish();
    m_Shared->particles.MergeStaging(m_Staging);
    const ParticleRendererLink& link = GetParticleRendererLink();
    if (link.setBounds != nullptr && GetGameObjectPtr() != nullptr)
    {
        // The box is given as centre and half size: from 1 to 5 on an axis becomes centre 3 and
        // extent 2.
        AABB bounds((m_State.boundsMin + m_State.boundsMax) * 0.5f,
                    (m_State.boundsMax - m_State.boundsMin) * 0.5f);
        if (m_Settings.moveWithTransform)
        {
            AABB world;
            TransformAABB(bounds, m_State.localToWorld, world);
            bounds = world;
        }
        link.setBounds(GetGameObject(), bounds);
    }
}
