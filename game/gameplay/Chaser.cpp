/*
 * Keeps a three-part chaser at a set gap behind the runner and can end the run by grabbing it.
 * FollowRunner is the per-frame step: once the runner has started, it settles which parts are
 * shown, the loop sound, a catch in progress, the leap and at last the position. Flags steer it:
 * Engage sends the parts to their homes, and catching leads through Catch and CatchRoutine to
 * Release, which kills the runner. Prepare clears the flags for a new run, ResetAfterRevive for
 * one that goes on.
 */
#include "game/gameplay/Chaser.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunSpeed.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

#include <cmath>

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Time;
using OrvexEngine::Vector3;
namespace Clips = ChaserClips;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kSoundFalloff = 0.12f;
// Lies beyond the distance where the volume reaches zero (1 / 0.12, about 8.33), so stopping the
// loop here cannot be heard.
constexpr float kSoundRange = 9.0f;
constexpr float kEngageDelay = 1.5f;
constexpr float kCatchSpeed = 15.0f;
constexpr float kCatchHold = 1.0f;
constexpr float kCatchFade = 0.15f;
constexpr int32_t kCaughtCause = 11;

brisol::ClassStatic<Ref<Chaser>> s_Instance;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void Play(const Ref<OrvexEngine::Animation>& part, const char* clip)
{
    if (!part.IsNull())
        part->Play(Text(clip));
}

// The run's runner while it exists: a runner destroyed under the chase is
// no runner to follow, catch or release, and reading it would raise.
Ref<PlayerCharacter> LiveRunner()
{
    Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    return IsPresent(runner) ? runner : nullptr;
}

void PlaceLocal(const Ref<OrvexEngine::Animation>& part, Vector3 position)
{
    if (!part.IsNull())
        part->get_transform()->set_localPosition(position);
}

} // namespace

BRISOL_REGISTER(Chaser, "Bilm", "Game")
void Chaser::Bind(brisol::ClassBuilder<Chaser>& c)
{
    c.Field("loopVolume", &Chaser::loopVolume);
    c.Field("soundAnchor", &Chaser::soundAnchor);
    c.Field("loopClip", &Chaser::loopClip);
    c.Field("partA", &Chaser::partA);
    c.Field("partC", &Chaser::partC);
    c.Field("partB", &Chaser::partB);
    c.Field("homeA", &Chaser::homeA);
    c.Field("homeC", &Chaser::homeC);
    c.Field("homeB", &Chaser::homeB);
}

Ref<Chaser> Chaser::get_Instance()
{
    return *s_Instance;
}

void Chaser::Awake()
{
    s_Instance = Ref<Chaser>(this);
    if (const Ref<OrvexEngine::Renderer> renderer = GetComponentInChildren<OrvexEngine::Renderer>(); !renderer.IsNull())
        tintMaterial = renderer->get_sharedMaterial();
}

void Chaser::Start()
{
    // Comes first because it switches parts A and C back on before their renderers are looked up.
    Prepare();
    const std::array<Ref<OrvexEngine::Animation>, 3> parts = Parts();
    for (size_t i = 0; i < parts.size(); ++i)
        partRenderers[i] = parts[i].IsNull() ? nullptr : parts[i]->GetComponentInChildren<OrvexEngine::Renderer>();
    // Needs game audio and a clip, and adds no second source. UpdateSound starts and stops it and
    // replaces the 0.5 by the real volume.
    if (!GameAudio::get_Instance().IsNull() && loopSource.IsNull() && !loopClip.IsNull())
    {
        loopSource = get_gameObject()->AddComponent<OrvexEngine::AudioSource>();
        loopSource->set_volume(0.5f);
        loopSource->set_clip(loopClip);
        loopSource->set_playOnAwake(false);
        loopSource->set_loop(true);
    }
    Play(partA, Clips::kAppearA);
    Play(partB, Clips::kAppearB);
    Play(partC, Clips::kAppearC);
    if (!engaged)
    {
        // Queued, so each idle waits for the appear clip to end.
        for (const auto& [part, clip] : {std::pair{partA, Clips::kFirstIdleA}, std::pair{partB, Clips::kFirstIdleB},
                                         std::pair{partC, Clips::kFirstIdleC}})
        {
            if (!part.IsNull())
                part->CrossFadeQueued(Text(clip));
        }
    }
}

void Chaser::Prepare()
{
    // Routines of an earlier run must end first: a catch still in its hold would go on to Release
    // and kill the new run's runner.
    StopAllCoroutines();
    SetHeight(0.0f);
    leaping = leapArmed = moved = catching = grabbing = released = false;
    leapSpeed = 8.5f;
    leapPhase = 0.0f;
    velocity = Vector3::zero;
    if (!partA.IsNull() && !partA->get_gameObject()->get_activeSelf())
    {
        partA->get_gameObject()->SetActiveRecursively(true);
        // Noted as unseen: left true, a renderer out of view would count as a change in
        // WatchPartVisibility and switch the part off again.
        partVisible[0] = false;
    }
    if (!partC.IsNull() && !partC->get_gameObject()->get_activeSelf())
    {
        partC->get_gameObject()->SetActiveRecursively(true);
        partVisible[2] = false;
    }
    // engaged still tells of the earlier run here, so it is cleared only after this block.
    if (engaged)
    {
        PlaceLocal(partA, homeA);
        Play(partA, Clips::kFirstIdleA);
        Play(partB, Clips::kFirstIdleB);
        PlaceLocal(partC, homeC);
        Play(partC, Clips::kFirstIdleC);
    }
    engaged = false;
    const Ref<brisol::Array> animations = GetComponentsInChildren<OrvexEngine::Animation>();
    const size_t count = animations.IsNull() ? 0 : animations->GetLength();
    for (size_t i = 0; i < count; ++i)
    {
        const Ref<OrvexEngine::Animation> animation = Ref<OrvexEngine::Animation>::FromObject(animations->GetObject(i).Get());
        if (animation.IsNull())
            continue;
        // The idle loops start out of step, so the parts never move as one.
        if (const Ref<OrvexEngine::AnimationState> idle = animation->get_Item(Text(Clips::kIdle)); !idle.IsNull())
        {
            idle->set_normalizedTime(OrvexEngine::Random::Range(0.0f, 1.0f));
            idle->set_speed(OrvexEngine::Random::Range(0.9f, 1.1f));
        }
        animation->get_transform()->set_position(Vector3::zero);
    }
    if (tintMaterial.IsNull())
    {
        if (const Ref<OrvexEngine::Renderer> renderer = GetComponentInChildren<OrvexEngine::Renderer>(); !renderer.IsNull())
            tintMaterial = renderer->get_sharedMaterial();
    }
    const Ref<OrvexEngine::Transform> own = get_transform();
    own->set_position(Vector3::zero);
    own->LookAt(Vector3(0.0f, 0.0f, -1.0f), Vector3::up);
}

void Chaser::PlayIdleSet()
{
    Play(partA, Clips::kFirstIdleA);
    Play(partB, Clips::kFirstIdleB);
    Play(partC, Clips::kFirstIdleC);
}

// A leap under way is not restarted. A delay only arms the leap, and FollowRunner counts it down;
// arming again replaces the time left, and a call without delay leaps at once and drops the armed
// one.
void Chaser::StartLeap(float delay)
{
    if (leaping)
        return;
    if (delay > 0.0f)
    {
        leapArmed = true;
        leapDelay = delay;
        return;
    }
    leaping = true;
    leapArmed = false;
    leapPhase = 0.0f;
    velocity.y = leapSpeed;
}

// Repeated calls do nothing until Prepare clears engaged; otherwise each would restart the clips
// and set another routine moving every part.
void Chaser::Engage()
{
    if (engaged)
        return;
    engaged = true;
    for (const auto& [part, clip] : {std::pair{partB, Clips::kEngageB}, std::pair{partA, Clips::kEngageA},
                                     std::pair{partC, Clips::kEngageC}})
    {
        if (!part.IsNull())
            part->CrossFade(Text(clip));
    }
    for (const Ref<OrvexEngine::Animation>& part : {partB, partA, partC})
    {
        if (!part.IsNull())
            part->CrossFadeQueued(Text(Clips::kIdle));
    }
    if (!partA.IsNull())
        StartCoroutine(MoveLocalRoutine(partA->get_transform(), homeA, kEngageDelay));
    if (!partC.IsNull())
        StartCoroutine(MoveLocalRoutine(partC->get_transform(), homeC, kEngageDelay));
    if (!partB.IsNull())
        StartCoroutine(MoveLocalRoutine(partB->get_transform(), homeB, kEngageDelay));
}

// The arguments are taken by value because the routine lives on after Engage has returned, when a
// reference to a temporary would dangle.
Ref<brisol::IEnumerator> Chaser::MoveLocalRoutine(Ref<OrvexEngine::Transform> part, Vector3 target, float delay)
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(delay);
    // The tolerance is a squared length: 1e-10 means 0.00001 units.
    while (!part.IsNull() && (part->get_localPosition() - target).get_sqrMagnitude() >= 1e-10f)
    {
        // After a delay the part moves 1 unit a second, so 2 units take two seconds; without one
        // it moves up to 10 units a frame, nearly a jump.
        const float step = delay != 0.0f ? Time::get_deltaTime() : 10.0f;
        part->set_localPosition(Vector3::MoveTowards(part->get_localPosition(), target, step));
        co_yield nullptr;
    }
}

void Chaser::FollowRunner()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    if (!get_enabled() || Time::get_timeScale() == 0.0f || runner.IsNull() || runner->IsWaitingToStart)
        return;
    started = true;
    // Parts out of view are switched off only in the plain chase; before it, and from the catch
    // on, they come back. Part B needs no restoring, since WatchPartVisibility leaves it on.
    if (engaged && !catching && !grabbing && !released)
    {
        WatchPartVisibility();
    }
    else
    {
        RestorePart(partA, homeA, partVisible[0]);
        RestorePart(partC, homeC, partVisible[2]);
    }
    UpdateSound();
    if (catching)
    {
        // The chaser itself stays put during the catch, and CatchRoutine moves part B alone.
        Catch();
        return;
    }
    if (leapArmed)
    {
        leapDelay -= Time::get_smoothDeltaTime();
        if (leapDelay <= 0.0f && !leaping)
        {
            leaping = true;
            leapArmed = false;
            leapPhase = 0.0f;
            velocity.y = leapSpeed;
        }
    }
    const float dt = Time::get_deltaTime();
    float lift = 0.0f;
    if (leaping)
    {
        velocity.y += runner->gravity * dt;
        leapPhase += dt;
        // One hop lasts a second: the lift is 0 at phase 0, 1 at 0.25, 2 at 0.5 and 0 again at 1.
        // The clamp keeps a long last frame from beginning a second hop.
        lift = 1.0f - std::cos(kTwoPi * Mathf::Clamp01(leapPhase));
        if (leapPhase >= 1.0f)
            leaping = false;
    }
    const Ref<OrvexEngine::Transform> runnerTransform = runner->get_transform();
    // When the chaser may not act, it keeps the last path point and direction and so holds its
    // place on the path.
    if (CanAct())
    {
        get_transform()->set_eulerAngles(runnerTransform->get_eulerAngles());
        pathPoint = runner->PathPoint;
        pathForward = runnerTransform->get_forward();
    }
    Vector3 point = pathPoint;
    if (leaping)
        point.y += lift;
    get_transform()->set_position(point - pathForward * gap);
    moved = true;
}

void Chaser::WatchPartVisibility()
{
    const std::array<Ref<OrvexEngine::Animation>, 3> parts = Parts();
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (parts[i].IsNull() || partRenderers[i].IsNull())
            continue;
        const bool visible = partRenderers[i]->get_isVisible();
        if (visible == partVisible[i])
            continue;
        partVisible[i] = visible;
        const bool grabbingPart = i == 1;
        // A part switched off here cannot be seen, so this loop does not bring it back;
        // RestorePart or Prepare does.
        if (!visible)
        {
            // Parts out of sight cost nothing: the others go off, the
            // grabbing part only stops moving.
            if (grabbingPart)
                parts[i]->Stop();
            else
                parts[i]->get_gameObject()->SetActiveRecursively(false);
        }
        else if (grabbingPart && !parts[i]->get_isPlaying())
        {
            parts[i]->Play();
        }
    }
}

void Chaser::RestorePart(const Ref<OrvexEngine::Animation>& part, Vector3 home, bool& visible)
{
    if (part.IsNull() || part->get_gameObject()->get_activeSelf())
        return;
    part->get_gameObject()->SetActiveRecursively(true);
    part->Play(Text(Clips::kIdle));
    part->get_transform()->set_localPosition(home);
    visible = false;
}

void Chaser::UpdateSound()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    if (soundAnchor.IsNull() || loopSource.IsNull() || runner.IsNull())
        return;
    const float d = (runner->get_transform()->get_position() - soundAnchor->get_position()).get_magnitude();
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    const float effects = audio.IsNull() ? 1.0f : audio->get_EffectsVolume();
    loopSource->set_volume(LoopVolumeAt(loopVolume, d, effects));
    // The playing tests keep the loop from being restarted each frame. At exactly 9 units nothing
    // changes.
    if (d > kSoundRange && loopSource->get_isPlaying())
        loopSource->Stop();
    else if (d < kSoundRange && !loopSource->get_isPlaying() && !runner->IsDead)
        loopSource->Play();
    if (runner->IsDead)
        StopSound();
}

// Falls off evenly and is clamped at zero: loop volume 0.8 at distance 5 with effects at 0.5 gives
// 0.8 * 0.4 * 0.5 = 0.16.
float Chaser::LoopVolumeAt(float loopVolume, float distance, float effectsVolume)
{
    return loopVolume * Mathf::Clamp(1.0f - kSoundFalloff * distance, 0.0f, 1.0f) * effectsVolume;
}

// A dead runner can still be followed, except after three of the causes. Catch sets IsStopped,
// which makes this false from the grab on.
bool Chaser::CanAct()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    if (runner.IsNull() || runner->IsStopped || released)
        return false;
    if (!runner->IsDead)
        return true;
    return runner->DeathCause != 3 && runner->DeathCause != 4 && runner->DeathCause != 6;
}

void Chaser::Catch()
{
    // FollowRunner calls this each frame while catching is set; grabbing lets only the first call
    // start the routine.
    if (grabbing)
        return;
    PlaceLocal(partB, Vector3::zero);
    grabbing = true;
    if (const Ref<PlayerCharacter> runner = LiveRunner(); !runner.IsNull())
        runner->IsStopped = true;
    StartCoroutine(CatchRoutine());
}

Ref<brisol::IEnumerator> Chaser::CatchRoutine()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    if (runner.IsNull() || partB.IsNull())
    {
        // There is no grab to show, but Release must still run, or catching would stay set and the
        // chase would hang in it.
        Release();
        co_return;
    }
    Vector3 from = partB->get_transform()->get_position();
    // Read once, which is enough because Catch has already stopped the runner.
    const Vector3 to = runner->get_transform()->get_position();
    if (!runner->ModelAnimation.IsNull())
        runner->ModelAnimation->CrossFade(Text(Clips::kRunnerCaught), kCatchFade);
    partB->CrossFade(Text(Clips::kGrab), kCatchFade);
    // Until the part stands on the runner; a point that is no number is
    // never reached, so the grab goes straight on to its hold.
    while ((to - from).get_sqrMagnitude() > 0.0f)
    {
        // At 15 units a second, 3 units take 0.2 seconds. MoveTowards ends exactly on the target,
        // which the loop's test against 0 relies on.
        from = Vector3::MoveTowards(from, to, kCatchSpeed * Time::get_deltaTime());
        partB->get_transform()->set_position(from);
        co_yield nullptr;
    }
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kCatchHold);
    Release();
}

void Chaser::Release()
{
    // Both flags change before the runner is looked up, so the catch ends even when the runner is
    // gone.
    catching = false;
    released = true;
    const Ref<PlayerCharacter> runner = LiveRunner();
    if (runner.IsNull())
        return;
    // Runner and model leave their parents before Die runs, so no parent's movement carries them
    // along any more.
    runner->get_transform()->set_parent(nullptr);
    if (IsPresent(runner->characterModel))
        runner->characterModel->get_transform()->set_parent(nullptr);
    runner->Die(kCaughtCause, 0.0f);
}

// Unlike Prepare, this leaves the chaser engaged with its parts already home and idling, so the
// chase goes on at once and a later Engage does nothing.
void Chaser::ResetAfterRevive()
{
    SetHeight(0.0f);
    leaping = leapArmed = moved = catching = grabbing = released = false;
    leapSpeed = 8.5f;
    engaged = true;
    for (const Ref<OrvexEngine::Animation>& part : {partB, partA, partC})
        Play(part, Clips::kIdle);
    PlaceLocal(partC, homeC);
    PlaceLocal(partB, homeB);
    PlaceLocal(partA, homeA);
}

void Chaser::SetHeight(float y)
{
    const Ref<OrvexEngine::Transform> own = get_transform();
    Vector3 position = own->get_position();
    position.y = y;
    own->set_position(position);
}

// Forces add up until ClearForce: (1, 0, 0) and (0, 2, 0) give (1, 2, 0). hasForce stays set even
// when opposite forces cancel out.
void Chaser::AddForce(float x, float y, float z)
{
    force = force + Vector3(x, y, z);
    hasForce = true;
}

void Chaser::ClearForce()
{
    force = Vector3::zero;
    hasForce = false;
}

// Looks the source up on the object, so it does not depend on loopSource having been made.
void Chaser::StopSound()
{
    if (const Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>(); !source.IsNull())
        source->Stop();
}

// Reaches only the animation on the chaser's own object; parts on other objects keep their speed.
void Chaser::SetOwnAnimationSpeed(float speed)
{
    const Ref<OrvexEngine::Animation> own = GetComponent<OrvexEngine::Animation>();
    if (own.IsNull())
        return;
    for (int32_t i = 0; i < own->GetStateCount(); ++i)
    {
        if (const Ref<OrvexEngine::AnimationState> state = own->GetStateAtIndex(i); !state.IsNull())
            state->set_speed(speed);
    }
}
} // namespace Game
