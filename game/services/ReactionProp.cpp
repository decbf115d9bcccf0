/*
 * Plays one of two reactions, or none, when the runner enters a track prop's trigger. Start,
 * enabling and a piece notice all hide both objects and restore the rest pose, which also arms the
 * prop again. A trigger that passes the checks picks an outcome at random, and a shown reaction
 * swaps the objects, starts particles and clip, and may start a delayed sound. The triggered flag
 * then blocks further reactions until the next reset.
 */
#include "game/services/ReactionProp.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/PropReaction.h"
#include "game/services/RunnerPace.h"
#include "game/services/TrackProp.h"
#include "platform/brisol/New.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
constexpr float kReactionFade = 0.2f;

bool IsEmpty(const Ref<brisol::String>& text)
{
    return text.IsNull() || text->ToUTF8().empty();
}

// Parts of the prop may be gone before it (a scene torn down destroys them
// in its own order): what is gone is left alone.
void SetActive(const Ref<OrvexEngine::GameObject>& object, bool active)
{
    if (IsPresent(object))
        object->SetActive(active);
}
} // namespace

BRISOL_REGISTER(ReactionProp, "Bilm", "Game")
void ReactionProp::Bind(brisol::ClassBuilder<ReactionProp>& c)
{
    c.Field("animation", &ReactionProp::animation);
    c.Field("clipA", &ReactionProp::clipA);
    c.Field("clipB", &ReactionProp::clipB);
    c.Field("objectB", &ReactionProp::objectB);
    c.Field("objectA", &ReactionProp::objectA);
    c.Field("idleClip", &ReactionProp::idleClip);
    c.Field("particlesA", &ReactionProp::particlesA);
    c.Field("particlesB", &ReactionProp::particlesB);
    c.Field("particlesC", &ReactionProp::particlesC);
    c.Field("particlesD", &ReactionProp::particlesD);
    c.Field("particlesE", &ReactionProp::particlesE);
    c.Field("particlesF", &ReactionProp::particlesF);
    c.Field("soundDelay", &ReactionProp::soundDelay);
    c.Field("sound", &ReactionProp::sound);
    c.Field("blocker", &ReactionProp::blocker);
    c.Method<&ReactionProp::get_IsTriggered>("get_IsTriggered");
}

void ReactionProp::Start()
{
    EnsureLogger();
    // An animation assigned beforehand is kept; otherwise one is looked up among the children.
    if (!IsPresent(animation))
        animation = GetComponentInChildren<OrvexEngine::Animation>();
    HideBoth();
    ResetPose();
}

void ReactionProp::OnEnable()
{
    // The base class does its own enabling first, then the prop is reset just as a piece notice
    // would do it.
    TrackPieceListener::OnEnable();
    OnPieceNotice();
}

void ReactionProp::OnDisable()
{
    TrackPieceListener::OnDisable();
    // Particles are stopped and cleared here, so none are left over when the prop is enabled
    // again.
    SetAllParticles(false);
}

void ReactionProp::OnPieceNotice()
{
    HideBoth();
    ResetPose();
}

void ReactionProp::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // Only the runner's own game object counts; any other collider is ignored.
    if (!IsPresent(other) || !IsPresent(runner) ||
        other->get_gameObject().Get() != runner->get_gameObject().Get())
        return;
    // Being turned away here does not set the flag, so a later entry can still react once the
    // boost or the blocker no longer applies.
    if (runner->get_IsBoosted() || (IsPresent(blocker) && blocker->get_Triggered()) || triggered)
        return;
    React();
}

void ReactionProp::React()
{
    const int32_t outcome = OrvexEngine::Random::Range(kReactionA, kNoReaction + 1);
    if (outcome == kNoReaction)
    {
        HideBoth();
        // Drawing no reaction uses up the prop as well, so entering again before a reset does not
        // draw a second time.
        triggered = true;
        return;
    }
    // Any outcome other than kReactionA and kNoReaction takes the B side.
    if (outcome == kReactionA)
        ShowReaction(objectA, objectB, clipA, particlesA);
    else
        ShowReaction(objectB, objectA, clipB, particlesB);
}

void ReactionProp::ShowReaction(const Ref<OrvexEngine::GameObject>& shown,
                                const Ref<OrvexEngine::GameObject>& hidden, const Ref<brisol::String>& clip,
                                const Ref<OrvexEngine::ParticleSystem>& particles)
{
    // The other side's object is hidden along with this, so at most one of the two is on show.
    SetActive(shown, true);
    SetActive(hidden, false);
    triggerTime = OrvexEngine::Time::get_time();
    // The objects and particles are set before the clip is checked, so they change even when the
    // clip turns out to be playing already.
    SetParticles(particles, true);
    // A reaction still playing is not started again, nor is its sound.
    if (!StartReactionClip(animation, clip, idleClip, kReactionFade))
        return;
    // A standing runner would wait for ever: no sound then.
    if (!sound.IsNull() && RunnerPace() > 0.0f)
        StartCoroutine(PlaySoundLater());
    // This is reached for a prop without an animation too, since StartReactionClip reports false
    // only for a clip that is already playing.
    triggered = true;
}

Ref<brisol::IEnumerator> ReactionProp::PlaySoundLater()
{
    // The delay shrinks as the runner speeds up: a delay of 1 at pace 2 waits 0.5 seconds. The
    // caller's check that the pace is above 0 guards this division.
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(soundDelay / RunnerPace());
    // The audio object is fetched after the wait because it may have gone in the meantime.
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); IsPresent(audio))
        audio->PlayOnAuxSource(sound);
}

void ReactionProp::SetParticles(const Ref<OrvexEngine::ParticleSystem>& system, bool play)
{
    SetReactionParticles(system, play);
}

void ReactionProp::SetAllParticles(bool play)
{
    for (const Ref<OrvexEngine::ParticleSystem>& system : AllParticles())
        SetParticles(system, play);
}

void ReactionProp::HideBoth()
{
    SetActive(objectA, false);
    SetActive(objectB, false);
}

void ReactionProp::ResetPose()
{
    // The flag is cleared before the animation check, so a prop without an animation is armed
    // again too.
    triggered = false;
    if (!IsPresent(animation))
        return;
    if (!IsEmpty(idleClip))
    {
        if (!animation->get_Item(idleClip).IsNull())
            animation->Play(idleClip);
        // A named idle clip settles the matter even if the animation lacks it; the prop does not
        // fall back to clips A and B.
        return;
    }
    // Without a rest clip the prop rests at the first frame of clip A, then
    // of clip B, so it shows clip B's.
    RestAtFirstFrame(clipA);
    RestAtFirstFrame(clipB);
}

// A clip that is empty or not in the animation is skipped and leaves the pose alone.
void ReactionProp::RestAtFirstFrame(const Ref<brisol::String>& clip)
{
    const Ref<OrvexEngine::AnimationState> state = IsEmpty(clip) ? nullptr : animation->get_Item(clip);
    if (state.IsNull())
        return;
    animation->Play(clip);
    // The state has to be enabled and set to time 0 before Sample, which puts the prop into that
    // frame; disabling it afterwards keeps the clip from running on.
    state->set_enabled(true);
    state->set_time(0.0f);
    animation->Sample();
    state->set_enabled(false);
}
} // namespace Game
