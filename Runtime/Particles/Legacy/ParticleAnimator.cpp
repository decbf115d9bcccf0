/*
 * Advances a legacy emitter's particles by one frame and decides when their game object may be
 * destroyed. ParticleEmitter::Update fills the ParticleEmitterState and then calls Update here,
 * which ages, recolours and moves the array in place and rebuilds the bounds that the collider is
 * given next. The random force of every animator comes from one generator, so the numbers a
 * particle gets depend on what was simulated before it. Autodestruction goes from off to requested
 * to armed, and armed needs a frame in which particles were seen.
 */
#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kAnimatorSeed = 2;
// White at every key; only the top byte, alpha, changes: 10, 180, 255, 180, 10. By default a
// particle fades in and out again.
constexpr uint32_t kDefaultColors[ParticleAnimator::kColorKeys] = {0x0AFFFFFFu, 0xB4FFFFFFu, 0xFFFFFFFFu,
                                                                   0xB4FFFFFFu, 0x0AFFFFFFu};
// The largest key position: a particle at birth stays just inside key 0.
constexpr float kLastKeyPosition = 4.0f - 0.00001f;
// Scheduled in the past, so the destruction runs at the next delayed calls.
constexpr float kAutodestructDelay = -100.0f;

ParticleRandom& AnimatorRandom()
{
    // Seeded inside the initialiser, so the first draw follows the fixed seed whichever caller
    // gets here first.
    static ParticleRandom random = []
    {
        ParticleRandom seeded;
        seeded.SetSeed(kAnimatorSeed);
        return seeded;
    }();
    return random;
}

void ReseedAnimatorRandom()
{
    AnimatorRandom().SetSeed(kAnimatorSeed);
}
} // namespace

uint32_t AnimatedParticleColor(const uint32_t (&keys)[ParticleAnimator::kColorKeys], float energy,
                               float startEnergy)
{
    // A start energy of 0, below 0 or NaN would put the key outside the five.
    float u = 4.0f * energy / startEnergy;
    // NaN, as from 0 / 0, is caught before the clamp, which would pass it on to the conversion to
    // int.
    u = std::isnan(u) ? 0.0f : std::clamp(u, 0.0f, kLastKeyPosition);
    // The position runs backwards through the keys: with 1.25 of 2 seconds left u is 2.5, so i is
    // 2 and the weight of 128 blends key 2 with key 1.
    const int i = int(u);
    const uint32_t weight = uint32_t(std::lround((u - float(i)) * 255.0f));
    return Lerp8(keys[4 - i], keys[3 - i], weight);
}

ParticleAnimator::ParticleAnimator(MemLabelId label, ObjectCreationMode mode) : Component(label, mode)
{
    // The array has no initialiser in the class, so its keys are undefined until this copy.
    std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), colorAnimation);
}

void ParticleAnimator::InitializeClass()
{
    ReseedAnimatorRandom();
    GetGlobalCallbacks().preloadManagerLoaded.Register(&ReseedAnimatorRandom);
}

void ParticleAnimator::CleanupClass()
{
    GetGlobalCallbacks().preloadManagerLoaded.Unregister(&ReseedAnimatorRandom);
}

ParticleRandom& ParticleAnimator::GetRandom()
{
    return AnimatorRandom();
}

// Armed is enough by itself. A mere request also needs an emitter that has emitted and then
// stopped, so one that has not started yet is not destroyed for being empty.
bool ParticleAnimator::ShouldAutoDestruct(const ParticleEmitterState& state) const
{
    if (m_Autodestruct == kAutodestructOff || !IsWorldPlaying())
        return false;
    return m_Autodestruct == kAutodestructArmed || (state.emittedOnce && !state.emitting);
}

void ParticleAnimator::Update(ParticleArray& particles, ParticleEmitterState& state, float dt)
{
    // Tested before the simulation, so when the last particles die in this call, destruction is
    // requested at the next one at the earliest. The bounds keep their previous values here.
    if (particles.empty())
    {
        if (ShouldAutoDestruct(state))
            DestroyObjectDelayed(GetGameObjectPtr(), kAutodestructDelay);
        return;
    }
    // Arming comes before the stopSimulation test, so particles that are held still count as seen.
    if (m_Autodestruct == kAutodestructRequested)
        m_Autodestruct = kAutodestructArmed;
    if (stopSimulation)
        return;
    state.ClearBounds();
    UpdateParticles(particles, state, dt);
    // The largest birth size grown over the longest life: maxSize 2, sizeGrow 0.5 and maxEnergy 2
    // give 2 * 1.5^2 = 4.5. With a negative sizeGrow the emitter's maxSize stands.
    if (sizeGrow >= 0.0f)
        state.maxParticleSize = state.maxSize * std::pow(1.0f + sizeGrow, state.maxEnergy);
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, ParticleEmitterState& state, float dt)
{
    Vector3f axis;
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().QueryTransform() : nullptr;
    const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
    // Both axes are brought into the space the particles live in before they are added.
    if (state.useWorldSpace)
        axis = worldRotationAxis + RotateVectorByQuat(rotation, localRotationAxis);
    else
        axis = localRotationAxis + RotateVectorByQuat(Inverse(rotation), worldRotationAxis);
    const Vector3f turn = axis * dt;
    // Powers of dt make damping and growth independent of the frame rate: a damping of 0.25 over
    // two steps of 0.5 seconds gives 0.5 * 0.5, the same as one step of a second.
    const float damp = std::pow(damping, dt);
    const float grow = std::pow(1.0f + sizeGrow, dt);
    const Vector3f pushed = force * dt;
    const Vector3f random = rndForce * dt;
    ParticleRandom& generator = AnimatorRandom();

    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        p.energy -= dt;
        // Written so an energy that is not a number dies too.
        if (!(p.energy > 0.0f))
        {
            // Slot i now holds the former last particle, which has not been aged yet, so i does
            // not advance.
            KillParticle(particles, i);
            continue;
        }
        if (doesAnimateColor)
            p.color = AnimatedParticleColor(colorAnimation, p.energy, p.startEnergy);
        // Drawn for each survivor even when rndForce is zero, so the force settings do not shift
        // the shared sequence. A draw of 0.25 becomes a factor of 0.5, one of 0.75 becomes -0.5.
        const float f1 = generator.NextFloat();
        const float f2 = generator.NextFloat();
        const float f3 = generator.NextFloat();
        const Vector3f r(random.x * (1.0f - 2.0f * f1), random.y * (1.0f - 2.0f * f2),
                         random.z * (1.0f - 2.0f * f3));
        const Vector3f v = damp * p.velocity + pushed + r;
        // Adds the sideways step of a small turn about the axis; the position then moves with this
        // new velocity, not the old one.
        p.velocity = v + Cross(turn, v);
        p.position += p.velocity * dt;
        p.size *= grow;
        p.rotation += p.angularVelocity * dt;
        // Takes in the centres of survivors only, without their size. If every particle died, the
        // bounds stay inverted at the infinities.
        state.Encapsulate(p.position);
        ++i;
    }
}

template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(doesAnimateColor, "Does Animate Color?");
        transfer.Align();
        static const char* const kKeyNames[kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]",
                                                          "colorAnimation[2]", "colorAnimation[3]",
                                                          "colorAnimation[4]"};
        for (int key = 0; key < kColorKeys; ++key)
        {
            ColorRGBA32 color(colorAnimation[key]);
            transfer.Transfer(color, kKeyNames[key]);
            colorAnimation[key] = color.GetUInt32();
        }
        transfer.Transfer(worldRotationAxis, "worldRotationAxis");
        transfer.Transfer(localRotationAxis, "localRotationAxis");
        transfer.Transfer(sizeGrow, "sizeGrow");
        transfer.Transfer(rndForce, "rndForce");
        transfer.Transfer(force, "force");
        transfer.Transfer(damping, "damping");
        transfer.Transfer(stopSimulation, "stopSimulation");
        // Data that asks for it keeps an armed animator armed.
        bool autodestruct = m_Autodestruct != kAutodestructOff;
        // Only on or off is transferred. Reading true raises off to requested, and writing leaves
        // the state as it was.
        transfer.Transfer(autodestruct, "autodestruct");
        if (!autodestruct)
            m_Autodestruct = kAutodestructOff;
        else if (m_Autodestruct == kAutodestructOff)
            m_Autodestruct = kAutodestructRequested;
        transfer.Align();
    }
    // Every kind ends here, writing and remapping too: whatever was last
    // transferred, a damping above 1 never makes the particles gain speed.
    damping = std::isnan(damping) ? 0.0f : std::clamp(damping, 0.0f, 1.0f);
}

ORVEX_IMPLEMENT_SERIALIZE(ParticleAnimator)
