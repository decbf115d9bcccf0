/*
 * Keeps the emitting emitters in one intrusive list and, once per frame, adds new particles to
 * each and passes them on. UpdateAll calls Update, which refreshes m_State, emits, and then runs
 * the animator and the collider on the same array. Emit works out how many particles are due,
 * EmitParticles makes room for them, and GetEmitterFrame supplies the velocity and rotation with
 * which the concrete emitter's InitParticles starts them. The list and the random generator are
 * shared by all emitters, and the list has no lock.
 */
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Particles/Legacy/LegacyParticleCollider.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>

namespace
{
constexpr uint32_t kEmitterSeed = 5;

ParticleRandom& EmitterRandom()
{
    static ParticleRandom random = []
    {
        ParticleRandom seeded;
        seeded.SetSeed(kEmitterSeed);
        return seeded;
    }();
    return random;
}

// Each load of the preload data starts the emission rates' sequence afresh.
void ReseedEmitterRandom()
{
    // Registered as a callback by InitializeClass; CleanupClass must pass the same function to
    // take it off again.
    EmitterRandom().SetSeed(kEmitterSeed);
}
} // namespace

ParticleEmitter::ParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Particles(kMemParticles)
{
    // The list walk gets from a node back to its emitter through this pointer. The null links
    // beside it mean "not listed".
    m_Node.emitter = this;
}

void ParticleEmitter::InitializeClass()
{
    ReseedEmitterRandom();
    GetGlobalCallbacks().preloadManagerLoaded.Register(&ReseedEmitterRandom);
}

void ParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks().preloadManagerLoaded.Unregister(&ReseedEmitterRandom);
}

ParticleRandom& ParticleEmitter::GetRandom()
{
    return EmitterRandom();
}

ParticleEmitter::ListNode& ParticleEmitter::ListHead()
{
    // The head is a sentinel in a circular list and points to itself when the list is empty, so
    // linking and unlinking need no null checks.
    static ListNode head{&head, &head, nullptr};
    return head;
}

void ParticleEmitter::Link()
{
    if (IsListed())
        return;
    ListNode& head = ListHead();
    // Inserts just before the head, which is the tail, so emitters are updated in the order they
    // joined.
    m_Node.prev = head.prev;
    m_Node.next = &head;
    head.prev->next = &m_Node;
    head.prev = &m_Node;
}

void ParticleEmitter::Unlink()
{
    if (!IsListed())
        return;
    m_Node.prev->next = m_Node.next;
    m_Node.next->prev = m_Node.prev;
    // IsListed tests these links, so clearing them lets the emitter join again and makes a second
    // Unlink do nothing.
    m_Node.prev = m_Node.next = nullptr;
}

void ParticleEmitter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_Emit && !IsListed())
    {
        // SetEmit returns early when the value does not change, so the loaded flag is cleared
        // first to make it link the emitter and reset its position.
        m_Emit = false;
        SetEmit(true);
    }
}

void ParticleEmitter::Cleanup()
{
    Unlink();
    Super::Cleanup();
}

void ParticleEmitter::UpdateAll()
{
    // A frame with almost no time, such as a paused one, leaves every emitter and its particles as
    // they are.
    const float dt = GetParticleFrameTime().deltaTime;
    if (dt < 0.0001f)
        return;
    // A collision handler may stop, start or destroy emitters while the list
    // is walked: the walk takes the frame's emitters by id first and skips
    // those that died or left on the way.
    dynamic_array<int32_t> listed(kMemTempAlloc);
    ListNode& head = ListHead();
    // Emitters that join during the walk are not among these ids and get their first update in the
    // next frame.
    for (ListNode* node = head.next; node != &head; node = node->next)
        listed.push_back(node->emitter->GetInstanceID());
    for (int32_t id : listed)
    {
        auto* emitter = dynamic_cast<ParticleEmitter*>(FindLiveObject(id));
        if (emitter != nullptr && emitter->IsListed())
            emitter->Update(dt);
    }
}

void ParticleEmitter::SetEmit(bool value)
{
    if (m_Emit == value)
        return;
    m_Emit = value;
    const GameObject* gameObject = GetGameObjectPtr();
    // An active emitter is linked even when emission is switched off, so Update keeps ageing its
    // remaining particles and the animator sees that emission has stopped.
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        Link();
    else
        Unlink();
    if (value)
        ResetEmitterPosition();
}

void ParticleEmitter::ResetEmitterPosition()
{
    const GameObject* gameObject = GetGameObjectPtr();
    if (useWorldSpace && gameObject != nullptr)
        m_EmitterPosition = gameObject->GetTransform().GetPosition();
    else
        m_EmitterPosition = Vector3f();
    // Equal positions mean no movement, so the next particles inherit no velocity from a jump of
    // the emitter.
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::Update(float dt)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !enabled)
        return;

    // Rebuilt from the settings each frame, because the animator raises maxParticleSize; it must
    // precede the ShouldAutoDestruct call below, which reads this state.
    m_State.maxSize = maxSize;
    m_State.maxParticleSize = maxSize;
    m_State.maxEnergy = std::isnan(maxEnergy) ? 0.0f : std::clamp(maxEnergy, 0.0f, 1e20f);
    m_State.useWorldSpace = useWorldSpace;
    if (m_Emit)
        m_State.emittedOnce = true;
    m_State.emitting = m_Emit;

    auto* animator =
        static_cast<ParticleAnimator*>(gameObject->QueryComponentByExactClassID(ClassID::ParticleAnimator));
    if (m_Emit)
    {
        // Emit refills a one-shot emitter whenever its array is empty. Holding it back here lets
        // an armed animator find the array empty and destroy the game object.
        const bool drainedOneShot =
            animator != nullptr && oneShot && m_Particles.empty() && animator->ShouldAutoDestruct(m_State);
        if (!drainedOneShot)
            Emit(dt);
    }
    // Runs after emission, so new particles are aged and moved in the frame that creates them. The
    // collider comes last and works on the moved positions.
    if (animator != nullptr)
        animator->Update(m_Particles, m_State, dt);
    if (auto* collider = static_cast<LegacyParticleCollider*>(
            gameObject->QueryComponentByExactClassID(ClassID::LegacyParticleCollider)))
        collider->Update(*this, m_Particles, m_State, dt);
}

void ParticleEmitter::Emit(float dt)
{
    float wanted;
    // A one-shot needs room for a single burst, rounded to nearest. A continuous emitter needs its
    // rate times the lifetime, rounded up: 10 per second living 0.25 seconds gives 2.5 and so 3
    // slots.
    if (oneShot)
        wanted = maxEmission > float(kParticleEmitterMaxParticles)
                     ? float(kParticleEmitterMaxParticles) + 0.5f
                     : maxEmission + 0.5f;
    else
    {
        const float product = maxEmission * maxEnergy;
        wanted = product > float(kParticleEmitterMaxParticles) ? float(kParticleEmitterMaxParticles) + 1.0f
                                                               : product + 0.99999994f;
    }
    m_Particles.reserve(FloatToCount(wanted));
    const uint32_t capacity = uint32_t(m_Particles.capacity());

    const float t = EmitterRandom().NextFloat();
    // For a one-shot this is the size of the burst, otherwise particles per second. A NaN passes
    // through min and is turned into a count of 0 below.
    const float rate = std::min(minEmission * t + maxEmission * (1.0f - t), float(capacity));

    uint32_t count;
    if (oneShot)
    {
        count = m_Particles.empty() ? FloatToCount(rate + 0.5f) : 0;
    }
    else
    {
        // The fraction is carried over: at 6 per second and a dt of 0.25 the sum is 1.5, so one
        // particle is emitted and 0.5 kept; the next frame reaches 2 and emits two.
        const float accumulated = rate * dt + m_EmissionRemainder;
        count = FloatToCount(accumulated);
        // A negative or NaN rate emits nothing and leaves nothing owed either.
        m_EmissionRemainder = accumulated > 0.0f ? accumulated - float(count) : 0.0f;
    }
    // The size never exceeds the capacity, so the subtraction cannot wrap. Particles cut off here
    // are not owed later, since the remainder is already settled.
    count = std::min(count, capacity - uint32_t(m_Particles.size()));

    if (useWorldSpace)
    {
        // Done even when nothing is emitted, so the two positions stay one frame apart and their
        // difference fits the inverse of this frame's dt.
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = GetGameObject().GetTransform().GetPosition();
    }
    else
    {
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f();
    }
    if (count >= 1)
        EmitParticles(count, dt > 0.00001f ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::EmitParticles(uint32_t count, float inverseDt)
{
    if (count == 0)
        return;
    // Until now the previous position may be the default one, and the distance from there would be
    // taken for movement.
    if (firstFrame)
    {
        ResetEmitterPosition();
        firstFrame = false;
    }
    const size_t oldCount = m_Particles.size();
    const size_t newCount = std::min<size_t>(oldCount + count, kParticleEmitterMaxParticles);
    if (newCount == oldCount)
        return;
    m_Particles.resize_with_value(newCount, Particle{});
    Vector3f velocity;
    Matrix3x3f rotation;
    GetEmitterFrame(inverseDt, velocity, rotation);
    // oldCount tells the concrete emitter where the new particles begin; those before it are still
    // alive and must be left alone.
    InitParticles(m_Particles, velocity, rotation, oldCount);
}

void ParticleEmitter::GetEmitterFrame(float inverseDt, Vector3f& velocity, Matrix3x3f& rotation)
{
    const Transform& transform = GetGameObject().GetTransform();
    const Quaternionf worldRotation = transform.GetRotation();
    if (useWorldSpace)
    {
        m_EmitterPosition = transform.GetPosition();
        QuaternionToMatrix3x3(worldRotation, rotation);
        // The emitter's own movement is added as a speed: 0.5 units in a frame of 0.25 seconds is
        // 2 units per second, times emitterVelocityScale.
        velocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                   emitterVelocityScale * inverseDt * (m_EmitterPosition - m_PreviousEmitterPosition);
    }
    else
    {
        // Particles in the emitter's space are carried along by it, so its movement adds nothing
        // and only worldVelocity has to be turned into that space.
        rotation.SetIdentity();
        velocity = localVelocity + RotateVectorByQuat(Inverse(worldRotation), worldVelocity);
    }
}

// The settings every emitter shares; a concrete emitter transfers its own
// start settings after these.
template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(enabled, "m_Enabled");
    // Read straight into the field without touching the list; AwakeFromLoad does the joining
    // afterwards.
    transfer.Transfer(m_Emit, "emit");
    transfer.Align();
    transfer.Transfer(maxSize, "maxSize");
    transfer.Transfer(maxEnergy, "maxEnergy");
    transfer.Transfer(minEmission, "minEmission");
    transfer.Transfer(maxEmission, "maxEmission");
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(worldVelocity, "worldVelocity");
    transfer.Transfer(localVelocity, "localVelocity");
    transfer.Transfer(useWorldSpace, "useWorldSpace");
    transfer.Transfer(oneShot, "oneShot");
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(ParticleEmitter)
