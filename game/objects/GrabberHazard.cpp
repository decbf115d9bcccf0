/*
 * Runs a hazard that plays its appearance, grabs the runner if he touches it, and kills him when
 * the hold runs its full second. Launch starts the appearance routine, which arms the hazard,
 * lists it as active and retires it once its animation and any hold are over. A touch goes through
 * Grab to HoldRunner, then to ReleaseRunner and the death. Fending off is the other way out: it
 * takes the hazard off the list, plays a reaction and may send the runner a bonus. The hazards
 * share one set of class-wide state, which is how a second hazard knows the runner is already
 * held.
 */
#include "game/objects/GrabberHazard.h"

#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/BonusFlight.h"
#include "game/objects/NamedCalls.h"
#include "game/objects/PickupRunner.h"
#include "game/objects/PlayerEffects.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/New.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"
#include "scriptapi/YieldInstruction.h"

#include <algorithm>
#include <vector>

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
constexpr float kHoldTime = 1.0f;
constexpr float kReactTime = 0.5f;
constexpr float kAppearSpeedFactor = 0.7f;
constexpr int32_t kAppearSound = 53;
constexpr int32_t kReactSound = 52;
// Local to HoldPoint, so it has meaning once the model has been hung there; kRewardLift is instead
// added to a world position.
const Vector3 kHeldPosition(0.0f, -0.1f, 0.85f);
const Vector3 kRewardLift(0.0f, 1.0f, 0.0f);

struct HazardStatics
{
    Ref<GrabberHazard> current;
    // In the order of arming, so the back is the latest hazard; Retire and Forget take entries
    // out.
    std::vector<Ref<GrabberHazard>> active;
    bool runnerHeld = false;
    // The hazard holding the runner, and where the runner's model hung.
    Ref<GrabberHazard> holder;
    // Filled for the length of a hold. It may be null even then, when the model had no parent, and
    // ReleaseRunner falls back to the runner's own transform.
    Ref<OrvexEngine::Transform> modelParent;
    // ResetForRun leaves this set, since its own subscription outlasts the run.
    bool resetHooked = false;
};
brisol::ClassStatic<HazardStatics> s_Statics;

// Asks the engine whether the object still lives, since a reference can be non-null after its
// object was destroyed.
bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

void PlaySound(int32_t id)
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); Alive(audio))
        audio->PlaySound(id, 1.0f, 1.0f);
}

void PlayIfPresent(const Ref<OrvexEngine::ParticleSystem>& effect)
{
    if (Alive(effect))
        effect->Play(true);
}

// Reads the runner without testing him, so callers check first. The result is null when he has no
// live model animation.
Ref<OrvexEngine::GameObject> ModelOf(const Ref<PlayerCharacter>& runner)
{
    return Alive(runner->ModelAnimation) ? runner->ModelAnimation->get_gameObject() : nullptr;
}

// Goes by name and does nothing when the rig has no such member without parameters.
void CallCamera(const char* member)
{
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    if (NamedCalls::Has(rig, member, 0))
        NamedCalls::Call(rig, member);
}

// Matches by identity. A hazard that is not listed leaves the list as it is and sets removed to
// false, so retiring one that was already forgotten does no harm.
void RemoveActive(const Ref<GrabberHazard>& hazard, bool& removed)
{
    std::vector<Ref<GrabberHazard>>& active = s_Statics->active;
    const auto found = std::find_if(active.begin(), active.end(),
                                    [&](const Ref<GrabberHazard>& entry) { return entry.Get() == hazard.Get(); });
    removed = found != active.end();
    if (removed)
        active.erase(found);
}

// Retiring and fending off switch the touch volume off; arming, on again.
void SwitchCollider(const Ref<GrabberHazard>& hazard, bool on)
{
    const Ref<OrvexEngine::Collider> collider = hazard->GetComponentInChildren<OrvexEngine::Collider>();
    if (Alive(collider))
        collider->set_enabled(on);
}

// The object to switch off: the parent when there is one, which takes everything under it along,
// otherwise the hazard's own object.
Ref<OrvexEngine::GameObject> ParentObject(const Ref<GrabberHazard>& hazard)
{
    const Ref<OrvexEngine::Transform> parent = hazard->get_transform()->get_parent();
    return Alive(parent) ? parent->get_gameObject() : hazard->get_gameObject();
}
} // namespace

BRISOL_REGISTER(GrabberHazard, "Bilm", "Game")
void GrabberHazard::Bind(brisol::ClassBuilder<GrabberHazard>& c)
{
    c.Field("Finished", &GrabberHazard::Finished);
    c.Field("HazardAnimation", &GrabberHazard::HazardAnimation);
    c.Field("HoldPoint", &GrabberHazard::HoldPoint);
    c.Field("SecondRewardChance", &GrabberHazard::SecondRewardChance);
    c.Field("FirstRewardChance", &GrabberHazard::FirstRewardChance);
    c.Field("Armed", &GrabberHazard::Armed);
    c.Field("ReactEffectA", &GrabberHazard::ReactEffectA);
    c.Field("ReactEffectB", &GrabberHazard::ReactEffectB);
    c.Field("AppearClip", &GrabberHazard::AppearClip);
    c.Method<&GrabberHazard::Awake>("Awake");
    c.Method<&GrabberHazard::OnDisable>("OnDisable");
    c.Method<&GrabberHazard::Activate>("Activate");
    c.Method<&GrabberHazard::TryFendOff>("TryFendOff");
    c.Method<&GrabberHazard::OnTriggerEnter>("OnTriggerEnter");
    c.Method<&GrabberHazard::PlayAppearSound>("PlayAppearSound");
    c.Method<&GrabberHazard::Disarm>("Disarm");
    c.Method<&GrabberHazard::FendOffLatest>("FendOffLatest");
    c.Method<&GrabberHazard::ResetForRun>("ResetForRun");
}

// May name a hazard that has already retired: Launch sets it and ResetForRun clears it, but Retire
// leaves it alone.
Ref<GrabberHazard> GrabberHazard::get_Current()
{
    return s_Statics->current;
}

int32_t GrabberHazard::get_ActiveCount()
{
    return static_cast<int32_t>(s_Statics->active.size());
}

bool GrabberHazard::get_RunnerHeld()
{
    return s_Statics->runnerHeld;
}

void GrabberHazard::ResetForRun()
{
    HazardStatics& statics = *s_Statics;
    // A runner still held from the last run is let go, model and all.
    if (statics.runnerHeld && Alive(statics.holder))
        statics.holder->ReleaseRunner();
    // Cleared after the release above, which still needs modelParent to hang the model back where
    // it was.
    statics.current = nullptr;
    statics.active.clear();
    statics.runnerHeld = false;
    statics.holder = nullptr;
    statics.modelParent = nullptr;
}

// The first hazard to wake subscribes the class-wide reset; later ones find the flag set, so one
// run start does not reset several times.
void GrabberHazard::Awake()
{
    HazardStatics& statics = *s_Statics;
    if (statics.resetHooked)
        return;
    statics.resetHooked = true;
    UIManager::RunViewShown.Add(brisol::MakeStaticDelegate<RunEventHandler, &GrabberHazard::ResetForRun>(StaticClass()));
}

// Tests the holder as well as the flag, so a hazard going away cannot end a hold that belongs to
// another.
bool GrabberHazard::IsHolding() const
{
    return s_Statics->runnerHeld && s_Statics->holder.Get() == this;
}

// A hazard that goes while holding the runner lets him go: nothing else
// would ever switch him on again.
void GrabberHazard::OnDisable()
{
    if (IsHolding())
        ReleaseRunner();
}

void GrabberHazard::Launch(Ref<GrabberHazard> hazard)
{
    // Set before the start, because the routine runs to its first wait at once and may already
    // retire the hazard there.
    s_Statics->current = hazard;
    hazard->StartCoroutine(hazard->AppearRoutine());
}

// With A and then B armed, the first call fends off B; that takes B off the list, so the next call
// reaches A. An empty list does nothing.
void GrabberHazard::FendOffLatest()
{
    if (!s_Statics->active.empty())
        s_Statics->active.back()->TryFendOff();
}

// Ignored while no clip plays on the hazard, as before its appearance.
void GrabberHazard::TryFendOff()
{
    if (Alive(HazardAnimation) && HazardAnimation->get_isPlaying())
        StartCoroutine(FendOffRoutine());
}

// The deactivation comes last because it ends the hazard's coroutines, and the caller may be one
// of them.
void GrabberHazard::Retire(Ref<GrabberHazard> hazard)
{
    bool removed = false;
    RemoveActive(hazard, removed);
    SwitchCollider(hazard, false);
    ParentObject(hazard)->SetActiveRecursively(false);
}

// Takes the hazard off the list but leaves its object on, which the fending-off reaction needs in
// order to play. Returns whether it was listed.
bool GrabberHazard::Forget(Ref<GrabberHazard> hazard)
{
    bool removed = false;
    RemoveActive(hazard, removed);
    return removed;
}

Ref<brisol::IEnumerator> GrabberHazard::AppearRoutine()
{
    const Ref<GrabberHazard> self(this);
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (Alive(runner) && PickupRunner::IsProtected(runner))
    {
        // A protected runner makes the hazard leave before it is armed, listed or heard.
        Retire(self);
        co_return;
    }
    const Ref<brisol::String> appear = brisol::NewStringFromUTF8(kAppearClip);
    if (const Ref<OrvexEngine::AnimationState> state = HazardAnimation->get_Item(appear); !state.IsNull() && Alive(runner))
    {
        // The clip keeps pace with the runner: at velocity 12 and run speed 10 it plays at 12 / 10
        // * 0.7 = 0.84. A run speed of 0 would divide by zero, so the clip then keeps the speed it
        // has.
        const float runSpeed = runner->GetRunSpeed();
        if (runSpeed > 0.0f)
            state->set_speed(runner->Velocity.get_magnitude() / runSpeed * kAppearSpeedFactor);
    }
    HazardAnimation->Play(appear);
    // Armed is set before the collider goes on, since Grab turns down a touch on an unarmed
    // hazard.
    Armed = true;
    SwitchCollider(self, true);
    s_Statics->active.push_back(self);
    PlayOwnAppearSound();
    // The grab and reaction clips play on this same component, so they prolong this wait too.
    while (HazardAnimation->get_isPlaying())
        co_yield nullptr;
    Finished = true;
    // Retiring now would end the hold under way and leave the runner held.
    while (IsHolding())
        co_yield nullptr;
    Retire(self);
}

// Plays two sounds, the hazard's own clip and a shared one; without an audio source neither is
// heard. With no live GameAudio the source keeps its own volume.
void GrabberHazard::PlayOwnAppearSound()
{
    const Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>();
    if (!Alive(source))
        return;
    source->set_clip(AppearClip);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); Alive(audio))
        source->set_volume(audio->get_EffectsVolume());
    source->Play();
    PlaySound(kAppearSound);
}

void GrabberHazard::PlayAppearSound()
{
    s_Statics->runnerHeld = false;
    PlayOwnAppearSound();
}

// Hands the routine back for the engine to run. A dead collider becomes a null toucher, which Grab
// turns down.
Ref<brisol::IEnumerator> GrabberHazard::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    return Grab(Alive(other) ? other->get_gameObject() : nullptr);
}

Ref<brisol::IEnumerator> GrabberHazard::Grab(Ref<OrvexEngine::GameObject> toucher)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // The toucher must be the runner's own object; a collider on one of his child objects does not
    // count.
    if (!Alive(runner) || !Alive(toucher) || toucher.Get() != runner->get_gameObject().Get())
        co_return;
    if (s_Statics->runnerHeld || !Armed)
        co_return;
    // A boosted, protected or guarded runner is not held. A guard is used up by the touch even
    // when a boost would have been enough, and the hazard stays armed.
    if (runner->IsBoosted || runner->HasProtection || PickupRunner::HasGuard(runner))
    {
        if (PickupRunner::HasGuard(runner))
            PickupRunner::BreakGuard(runner);
        co_return;
    }
    HoldRunner();
    if (Alive(runner->ModelAnimation))
        runner->ModelAnimation->CrossFade(brisol::NewStringFromUTF8(kGrabbedClip));
    HazardAnimation->Play(brisol::NewStringFromUTF8(kGrabClip));
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kHoldTime);
    // A hold ended meanwhile (the hazard switched off, a new run) let the
    // runner go already: he no longer dies of it.
    if (!Alive(Ref<GrabberHazard>(this)) || !IsHolding())
        co_return;
    // Released before dying, so the runner is switched on and has his model back when Die runs.
    ReleaseRunner();
    if (Alive(runner))
        runner->Die(kGrabbedCause, 0.0f);
}

void GrabberHazard::HoldRunner()
{
    HazardStatics& statics = *s_Statics;
    statics.runnerHeld = true;
    statics.holder = Ref<GrabberHazard>(this);
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (const Ref<OrvexEngine::MonoBehaviour> companion = GameplayQueries::FindComponent("RunCompanion");
        Alive(companion))
        companion->set_enabled(false);
    if (NamedCalls::Has(runner, "set_IsHeld", 1))
        NamedCalls::Call(runner, "set_IsHeld", true);
    runner->set_enabled(false);
    CallCamera("HoldFollow");
    if (const Ref<OrvexEngine::GameObject> model = ModelOf(runner); Alive(model))
    {
        // Read before the model is moved, as the old parent is lost afterwards. The position is
        // set after the move because it is relative to the new parent.
        statics.modelParent = model->get_transform()->get_parent();
        model->get_transform()->set_parent(HoldPoint);
        model->get_transform()->set_localPosition(kHeldPosition);
    }
}

// The model goes back where it hung before the hold, so a runner let go
// without dying still carries it.
void GrabberHazard::ReleaseRunner()
{
    HazardStatics& statics = *s_Statics;
    // Cleared before the runner is looked up, so the hold ends even when he no longer exists.
    statics.runnerHeld = false;
    statics.holder = nullptr;
    CallCamera("ResumeFollow");
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!Alive(runner))
        return;
    runner->set_enabled(true);
    if (const Ref<OrvexEngine::GameObject> model = ModelOf(runner); Alive(model))
    {
        model->get_transform()->set_parent(Alive(statics.modelParent) ? statics.modelParent : runner->get_transform());
        // Rotation and position are reset rather than restored, so the model ends up exactly at
        // its parent's origin.
        model->get_transform()->set_localRotation(OrvexEngine::Quaternion::identity);
        model->get_transform()->set_localPosition(Vector3());
    }
    statics.modelParent = nullptr;
}

Ref<brisol::IEnumerator> GrabberHazard::FendOffRoutine()
{
    const Ref<GrabberHazard> self(this);
    // Unlisted and untouchable before the first wait, so the hazard is not picked for fending off
    // again and starts no new grab while it reacts.
    Forget(self);
    SwitchCollider(self, false);
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (Alive(runner))
    {
        // When the runner has a homing effect, the reaction waits for it to reach the hazard;
        // otherwise it starts at once.
        if (const Ref<PlayerEffects> effects = runner->GetComponent<PlayerEffects>();
            Alive(effects) && Alive(effects->HomingEffect))
            co_yield runner->StartCoroutine(effects->FlyEffectTo(HazardAnimation->get_transform()));
    }
    HazardAnimation->CrossFade(brisol::NewStringFromUTF8(kReactClip));
    PlaySound(kReactSound);
    PlayIfPresent(ReactEffectB);
    PlayIfPresent(ReactEffectA);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kReactTime);
    const Ref<GameController> controller = GameController::get_Instance();
    // No bonus during the tutorial; a missing controller counts as no tutorial.
    if (Alive(runner) && (!Alive(controller) || !controller->get_tutorial()))
    {
        const int32_t kind =
            BonusFlight::KindForDraw(OrvexEngine::Random::get_value(), FirstRewardChance, SecondRewardChance);
        // A negative kind means the draw won nothing.
        if (kind >= 0)
        {
            // The flight runs on the runner, because the hazard's object may be switched off just
            // below and would take its coroutines with it.
            const Ref<brisol::IEnumerator> flight = BonusFlight::Start(kind, HoldPoint->get_position() + kRewardLift);
            if (!flight.IsNull())
                runner->StartCoroutine(flight);
        }
    }
    // Stays on while the runner is held, by this hazard or another: switching off the holder would
    // end the hold through OnDisable.
    if (!s_Statics->runnerHeld)
        ParentObject(self)->SetActiveRecursively(false);
    for (const Ref<OrvexEngine::ParticleSystem>& effect : {ReactEffectB, ReactEffectA})
    {
        if (Alive(effect))
        {
            effect->get_gameObject()->SetActiveRecursively(true);
            effect->Play(true);
        }
    }
}

// Stopping the coroutines also cuts off Grab's wait, so the runner does not die of this hold. Grab
// can then no longer release him, which is why it is done here.
void GrabberHazard::Disarm()
{
    StopAllCoroutines();
    Armed = false;
    if (IsHolding())
        ReleaseRunner();
}
} // namespace Game
