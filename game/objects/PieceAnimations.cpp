/*
 * Plays the legacy clips of track props at a speed taken from the runner, and poses the props
 * while they wait. Each of the three classes finds its Animation in Awake, and its Play goes
 * through PaceClip before it starts the clip. That order matters: PaceClip raises a null-reference
 * failure when the runner or the animation is missing, so the lines after it use PropAnimation
 * untested. The event and trigger props are posed by ShowFirstFrame, at Start and again at each
 * enabling; the ambient prop is posed by a coroutine begun in Start.
 */
#include "game/objects/PieceAnimations.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/String.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Random.h"

namespace Game
{
namespace
{
using OrvexEngine::Animation;
using OrvexEngine::AnimationState;

// With manual set, the animation no longer starts by itself and waits for Play; otherwise its own
// setting stands. The result may be absent, so the callers store it as it is and it is tested at
// each use.
Ref<Animation> FoundAnimation(OrvexEngine::Component& holder, bool manual)
{
    Ref<Animation> animation = holder.GetComponentInChildren<Animation>();
    if (manual && IsPresent(animation))
        animation->set_playAutomatically(false);
    return animation;
}

// The clip's state at the runner's pace; a runner standing still leaves the
// speed as it was. Null-reference failure without an animation or runner.
void PaceClip(const Ref<Animation>& animation, const Ref<brisol::String>& clip, float divisor)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!IsPresent(runner))
        brisol::RaiseNullReference("The run has no runner");
    if (!IsPresent(animation))
        brisol::RaiseNullReference("The prop has no animation");
    // The run speed decides whether a pace is set, but the pace itself comes from GetSpeed: with a
    // divisor of 14, a speed of 21 gives 1.5 and a speed of 7 gives 0.5, half the clip's normal
    // rate. A clip without a state is left alone.
    if (runner->GetRunSpeed() > 0.0f)
    {
        if (const Ref<AnimationState> state = animation->get_Item(clip); !state.IsNull())
            state->set_speed(runner->GetSpeed() / divisor);
    }
}

// Sound is optional: a missing clip or audio service leaves the prop silent and lets the rest of
// Play go on.
void PlayOnAux(const Ref<OrvexEngine::AudioClip>& sound)
{
    if (!IsPresent(sound))
        return;
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); IsPresent(audio))
        audio->PlayOnAuxSource(sound);
}

// The clip's first frame shown with no clip left running.
void ShowFirstFrame(const Ref<Animation>& animation, const Ref<brisol::String>& clip)
{
    if (!IsPresent(animation))
        return;
    animation->Play(clip);
    const Ref<AnimationState> state = animation->get_Item(clip);
    if (state.IsNull())
        return;
    // Sampling takes its pose from enabled states, so the state is enabled for that call, with
    // time 0 selecting the first frame. Disabling it afterwards keeps the pose while nothing
    // advances the clip.
    state->set_enabled(true);
    state->set_time(0.0f);
    animation->Sample();
    state->set_enabled(false);
}
} // namespace

BRISOL_REGISTER(PieceAmbientAnimation, "Bilm", "Game")
void PieceAmbientAnimation::Bind(brisol::ClassBuilder<PieceAmbientAnimation>& c)
{
    c.Field("ClipName", &PieceAmbientAnimation::ClipName);
    c.Method<&PieceAmbientAnimation::Play>("Play");
}

void PieceAmbientAnimation::Awake()
{
    EnsureLogger();
    PropAnimation = FoundAnimation(*this, false);
}

void PieceAmbientAnimation::Start()
{
    StartCoroutine(ShowFirstPose());
}

// Runs the animation's default clip, not ClipName, for one frame so that the prop takes a pose,
// then rewinds and stops it.
Ref<brisol::IEnumerator> PieceAmbientAnimation::ShowFirstPose()
{
    if (!IsPresent(PropAnimation))
        co_return;
    PropAnimation->Play();
    co_yield nullptr;
    // The prop may have been destroyed during the frame waited, so the earlier test no longer
    // counts.
    if (!IsPresent(PropAnimation))
        co_return;
    PropAnimation->Rewind();
    PropAnimation->Stop();
}

void PieceAmbientAnimation::Play()
{
    PaceClip(PropAnimation, ClipName, kSpeedDivisor);
    if (const Ref<AnimationState> state = PropAnimation->get_Item(ClipName); !state.IsNull())
    {
        // Props of one piece loop out of step with each other.
        state->set_normalizedTime(OrvexEngine::Random::get_value());
        state->set_wrapMode(OrvexEngine::WrapMode::Loop);
    }
    PropAnimation->Play(ClipName);
    // The prop's own audio source is optional. It takes the effects volume as it stands at this
    // moment; without the audio service it plays at the volume it already has.
    if (const Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>(); IsPresent(source))
    {
        if (const Ref<GameAudio> audio = GameAudio::get_Instance(); IsPresent(audio))
            source->set_volume(audio->get_EffectsVolume());
        source->Play();
    }
}

BRISOL_REGISTER(PieceEventAnimation, "Bilm", "Game")
void PieceEventAnimation::Bind(brisol::ClassBuilder<PieceEventAnimation>& c)
{
    c.Field("Effect", &PieceEventAnimation::Effect);
    c.Field("Sound", &PieceEventAnimation::Sound);
    c.Method<&PieceEventAnimation::Play>("Play");
    c.Method<&PieceEventAnimation::OnSpawned>("OnSpawned");
}

void PieceEventAnimation::Awake()
{
    PropAnimation = FoundAnimation(*this, true);
}

void PieceEventAnimation::Start()
{
    ShowFirstFrame(PropAnimation, brisol::NewStringFromUTF8(kClip));
}

// Start runs once per instance, while a pooled prop is enabled anew for each use, so the pose has
// to be shown here too.
void PieceEventAnimation::OnEnable()
{
    TrackPieceListener::OnEnable();
    ShowFirstFrame(PropAnimation, brisol::NewStringFromUTF8(kClip));
}

void PieceEventAnimation::OnSpawned()
{
    ShowFirstFrame(PropAnimation, brisol::NewStringFromUTF8(kClip));
}

void PieceEventAnimation::Play()
{
    const Ref<brisol::String> clip = brisol::NewStringFromUTF8(kClip);
    PaceClip(PropAnimation, clip, kSpeedDivisor);
    PropAnimation->Play(clip);
    PlayOnAux(Sound);
    if (IsPresent(Effect))
        Effect->Play();
}

BRISOL_REGISTER(RunnerTriggerAnimation, "Bilm", "Game")
void RunnerTriggerAnimation::Bind(brisol::ClassBuilder<RunnerTriggerAnimation>& c)
{
    c.Field("ClipName", &RunnerTriggerAnimation::ClipName);
    c.Field("Sound", &RunnerTriggerAnimation::Sound);
    c.Field("Effects", &RunnerTriggerAnimation::Effects);
    c.Method<&RunnerTriggerAnimation::Play>("Play");
}

void RunnerTriggerAnimation::ctor()
{
    ClipName = brisol::NewStringFromUTF8(kDefaultClip);
}

void RunnerTriggerAnimation::Awake()
{
    PropAnimation = FoundAnimation(*this, true);
}

void RunnerTriggerAnimation::Start()
{
    ShowFirstFrame(PropAnimation, ClipName);
}

void RunnerTriggerAnimation::OnEnable()
{
    TrackPieceListener::OnEnable();
    ShowFirstFrame(PropAnimation, ClipName);
}

// Game objects are compared by identity, so neither another object's collider nor one on a child
// object of the runner starts the clip.
void RunnerTriggerAnimation::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (IsPresent(runner) && IsPresent(other) && other->get_gameObject().Get() == runner->get_gameObject().Get())
        Play();
}

void RunnerTriggerAnimation::Play()
{
    PaceClip(PropAnimation, ClipName, kSpeedDivisor);
    PropAnimation->Play(ClipName);
    PlayOnAux(Sound);
    if (Effects.IsNull())
        return;
    // Absent entries are skipped singly, so one lost effect doesn't hold back the others.
    for (int32_t index = 0; index < Effects->get_Count(); ++index)
    {
        if (const Ref<OrvexEngine::ParticleSystem> effect = Effects->get_Item(index); IsPresent(effect))
            effect->Play();
    }
}
} // namespace Game
