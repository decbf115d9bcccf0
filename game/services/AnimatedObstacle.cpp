/*
 * A touch by the runner leads through OnTriggerEnter to Activate, which starts the particles, the
 * clip and the delayed sound and then sets activated. That flag blocks further touches until
 * ResetPose clears it. ResetPose runs on Awake, on enabling and on both piece events, so the
 * object can be set off again after each.
 */
#include "game/services/AnimatedObstacle.h"

#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/PropReaction.h"
#include "game/services/RunnerPace.h"
#include "game/services/TrackProp.h"
#include "platform/brisol/New.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
constexpr float kActivationFade = 0.2f;

bool IsEmpty(const Ref<brisol::String>& text)
{
    return text.IsNull() || text->ToUTF8().empty();
}
} // namespace

BRISOL_REGISTER(AnimatedObstacle, "Bilm", "Game")
void AnimatedObstacle::Bind(brisol::ClassBuilder<AnimatedObstacle>& c)
{
    c.Field("animation", &AnimatedObstacle::animation);
    c.Field("activationClip", &AnimatedObstacle::activationClip);
    c.Field("idleClip", &AnimatedObstacle::idleClip);
    c.Field("soundDelay", &AnimatedObstacle::soundDelay);
    c.Field("activationSound", &AnimatedObstacle::activationSound);
    c.Field("linkedProp", &AnimatedObstacle::linkedProp);
}

void AnimatedObstacle::ctor()
{
    activationClip = brisol::NewStringFromUTF8("activate");
}

void AnimatedObstacle::Awake()
{
    EnsureLogger();
    if (animation.IsNull())
        animation = GetComponentInChildren<OrvexEngine::Animation>();
    ResetPose();
}

void AnimatedObstacle::OnDisable()
{
    for (const Ref<OrvexEngine::ParticleSystem>& system : particles)
    {
        if (!system.IsNull())
        {
            system->Stop();
            system->Clear();
        }
    }
}

void AnimatedObstacle::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // Compares the game objects, so a collider on the runner's own object counts and one on a
    // child object does not.
    if (other.IsNull() || runner.IsNull() || other->get_gameObject().Get() != runner->get_gameObject().Get())
        return;
    if (!linkedProp.IsNull() && linkedProp->get_Triggered())
        return;
    if (!activated)
        Activate();
}

void AnimatedObstacle::Activate()
{
    // The time and the particles are set before the clip is tried. If that returns false,
    // activated stays false and the next touch tries again.
    activationTime = OrvexEngine::Time::get_time();
    SetParticlesPlaying(true);
    if (!StartReactionClip(animation, activationClip, idleClip, kActivationFade))
        return;
    // A standing runner would wait for ever: no sound then.
    if (!activationSound.IsNull() && RunnerPace() > 0.0f)
        StartCoroutine(PlaySoundDelayed());
    activated = true;
}

Ref<brisol::IEnumerator> AnimatedObstacle::PlaySoundDelayed()
{
    // Activate starts this only at a pace above zero, which the division needs; a delay of 1 at
    // pace 2 waits 0.5 seconds.
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(soundDelay / RunnerPace());
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlayOnAuxSource(activationSound);
}

void AnimatedObstacle::SetParticlesPlaying(bool play)
{
    for (const Ref<OrvexEngine::ParticleSystem>& system : particles)
        SetParticleSystemPlaying(system, play);
}

void AnimatedObstacle::SetParticleSystemPlaying(const Ref<OrvexEngine::ParticleSystem>& system, bool play)
{
    SetReactionParticles(system, play);
}

void AnimatedObstacle::ResetPose()
{
    // Cleared before the returns below, so an object without an animation can be set off again
    // too.
    activated = false;
    if (animation.IsNull())
        return;
    if (!IsEmpty(idleClip))
    {
        if (!animation->get_Item(idleClip).IsNull())
            animation->Play(idleClip);
        // A named idle clip that the animation lacks ends here as well, with no fall back to the
        // activation clip.
        return;
    }
    const Ref<OrvexEngine::AnimationState> state = IsEmpty(activationClip) ? nullptr : animation->get_Item(activationClip);
    if (state.IsNull())
        return;
    // Poses the object on the first frame: the state must be enabled and at time 0 when Sample
    // applies it, and disabling it afterwards keeps the clip from running on.
    animation->Play(activationClip);
    state->set_enabled(true);
    state->set_time(0.0f);
    animation->Sample();
    state->set_enabled(false);
}
} // namespace Game
