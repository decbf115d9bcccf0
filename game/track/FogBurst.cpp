/*
 * Plays a short fog burst by moving the scene-wide fog density from frame to frame. A burst starts
 * from the trigger volume through Trigger, or from a caller through Begin; both store the timing
 * and the peak and hand over to StartRise. From there Update drives the flags Waiting, Rising and
 * Falling in that order and ends at BaseDensity. The density itself lives in RenderSettings, not
 * in the object, so each step continues from whatever value the scene has at that moment.
 */
#include "game/track/FogBurst.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Random.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::RenderSettings;

// The runner's fog is on and no white-out steers the density.
bool RunnerFogFree(const PlayerCharacter& runner)
{
    return runner.whiteOutDirection == 0 && runner.fogActive;
}

// The run's runner; without one the scene is set up wrong.
PlayerCharacter& RequiredRunner()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!IsPresent(runner))
        brisol::RaiseNullReference("The run has no runner");
    return *runner;
}

bool IsRunner(const Ref<OrvexEngine::Collider>& other)
{
    // The runner is fetched before the collider is looked at, so a scene without a runner raises
    // on any contact, not just on the runner's own.
    PlayerCharacter& runner = RequiredRunner();
    return IsPresent(other) && other->get_gameObject().Get() == runner.get_gameObject().Get();
}
} // namespace

BRISOL_REGISTER(FogBurst, "Bilm", "Game")
void FogBurst::Bind(brisol::ClassBuilder<FogBurst>& c)
{
    c.Field("ParticleSystems", &FogBurst::ParticleSystems);
    c.Field("BaseDensity", &FogBurst::BaseDensity);
    c.Method<&FogBurst::Trigger>("Trigger");
    c.Method<&FogBurst::PlayAll>("PlayAll");
}

void FogBurst::ctor()
{
    BaseDensity = kBaseDensity;
}

void FogBurst::StartRise(float delay)
{
    // A rise that starts during a fall ends the fall: with both flags set
    // neither step would move the density again.
    Falling = false;
    if (delay > 0.0f)
    {
        Delay = delay;
        Waiting = true;
    }
    else
    {
        Rising = true;
    }
}

void FogBurst::Begin(float delay, float riseTime, float peak)
{
    RiseTime = riseTime;
    PeakDensity = peak;
    StartRise(delay);
}

void FogBurst::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    if (IsRunner(other))
        Trigger();
}

void FogBurst::Trigger()
{
    const PlayerCharacter& runner = RequiredRunner();
    if (runner.whiteOutActive || !RunnerFogFree(runner))
        return;
    // Checked before the random index draws below, which need at least one entry.
    if (ParticleSystems.IsNull() || ParticleSystems->get_Count() == 0)
        brisol::Raise(brisol::New<brisol::IndexOutOfRangeException>());
    const float delay = OrvexEngine::Random::Range(0.01f, 0.4f);
    const int32_t count = ParticleSystems->get_Count();
    const Ref<OrvexEngine::ParticleSystem> first = ParticleSystems->get_Item(OrvexEngine::Random::Range(0, count));
    // Drawn independently of the first, so both draws can name the same system; it then keeps the
    // later delay.
    const Ref<OrvexEngine::ParticleSystem> second = ParticleSystems->get_Item(OrvexEngine::Random::Range(0, count));
    if (IsPresent(first))
    {
        first->set_startDelay(delay);
        first->Play();
    }
    if (IsPresent(second))
    {
        second->set_startDelay(delay + 0.1f);
        second->Play();
    }
    // The fog waits for the same delay as the first flash, so both begin together.
    RiseTime = 0.4f;
    PeakDensity = OrvexEngine::Random::Range(0.1f, 0.15f);
    StartRise(delay);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); IsPresent(audio))
        audio->PlaySound(kBurstSound, OrvexEngine::Random::Range(0.5f, 0.7f), OrvexEngine::Random::Range(0.7f, 1.0f));
}

void FogBurst::Update()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (Waiting)
    {
        // The countdown also runs while the runner's fog is off; just the density steps below are
        // held back then, and the flags keep their state until the fog returns.
        Delay -= dt;
        if (Delay <= 0.0f)
        {
            Delay = 0.0f;
            Waiting = false;
            Rising = true;
        }
    }
    if (!(Rising || Falling))
        return;
    if (!RunnerFogFree(RequiredRunner()))
        return;
    // A rise time of 0 or less jumps at once instead of dividing by 0.
    const bool instant = !(RiseTime > 0.0f);
    if (Rising && !Falling)
    {
        // The speed is the whole peak per quarter of RiseTime. With a peak of 0.12 and a RiseTime
        // of 0.4 that is 1.2 per second, so climbing from 0.06 takes 0.05 seconds.
        float density = instant ? PeakDensity : RenderSettings::get_fogDensity() + dt * PeakDensity / (RiseTime * 0.25f);
        if (instant || density > PeakDensity)
        {
            density = PeakDensity;
            Rising = false;
            Falling = true;
        }
        RenderSettings::set_fogDensity(density);
    }
    // Not an else branch: when the rise has just ended above, the first step of the fall runs in
    // the same frame.
    if (Falling && !Rising)
    {
        // With the same numbers the fall runs at 0.12 / 0.3 = 0.4 per second, 0.15 seconds back
        // down to 0.06.
        float density = instant ? BaseDensity : RenderSettings::get_fogDensity() - dt * PeakDensity / (RiseTime * 0.75f);
        if (instant || density <= BaseDensity)
        {
            density = BaseDensity;
            Falling = false;
        }
        RenderSettings::set_fogDensity(density);
    }
}

void FogBurst::PlayAll()
{
    if (ParticleSystems.IsNull())
        return;
    for (int32_t index = 0; index < ParticleSystems->get_Count(); ++index)
    {
        if (const Ref<OrvexEngine::ParticleSystem> system = ParticleSystems->get_Item(index); IsPresent(system))
            system->Play();
    }
}
} // namespace Game
