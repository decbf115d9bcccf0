/*
 * Takes a prop through three steps set off by piece events or a trigger contact: Activate plays
 * the wake-up clip, HitRoutine plays the hit and launches a reward, and OnResetEvent readies the
 * prop for another pass. Triggered ties them together: the hit raises it, Activate does nothing
 * while it is up, and the reset lowers it. OnEnable restores pose, collider and renderer for a
 * prop that is used again. The reward's flight runs as a coroutine of the runner and reads nothing
 * from the prop once started.
 */
#include "game/services/TrackProp.h"

#include "game/gameplay/RunnerState.h"
#include "game/services/AnimatedObstacle.h"
#include "game/services/GameAudio.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kParticleTime = 0.1f;
constexpr float kFlightSpeed = 30.0f;
constexpr float kActivateFade = 0.3f;
constexpr float kLinkedGrace = 0.5f;
const Vector3 kRewardLift(0.0f, 1.0f, 0.0f);

// A null clip name and an empty one both mean that the prop has no such clip.
bool IsEmpty(const Ref<brisol::String>& text)
{
    return text.IsNull() || text->ToUTF8().empty();
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(TrackProp, "Bilm", "Game")
void TrackProp::Bind(brisol::ClassBuilder<TrackProp>& c)
{
    c.Field("IdleClip", &TrackProp::IdleClip);
    c.Field("ActivateClip", &TrackProp::ActivateClip);
    c.Field("FollowClip", &TrackProp::FollowClip);
    c.Field("HitParticles", &TrackProp::HitParticles);
    c.Field("HitClip", &TrackProp::HitClip);
    c.Field("RewardChance", &TrackProp::RewardChance);
    c.Field("HitCollider", &TrackProp::HitCollider);
    c.Field("SpawnReward", &TrackProp::SpawnReward);
    c.Field("ActivateSound", &TrackProp::ActivateSound);
    c.Field("PropRenderer", &TrackProp::PropRenderer);
    c.Field("ContactTrigger", &TrackProp::ContactTrigger);
    c.Field("MoveReference", &TrackProp::MoveReference);
    c.Field("MovedObject", &TrackProp::MovedObject);
    c.Field("LinkedObstacle", &TrackProp::LinkedObstacle);
}

void TrackProp::ctor()
{
    IdleClip = Text("idle");
    ActivateClip = Text("activate");
    FollowClip = Text("follow");
    HitClip = Text("hit");
    RewardChance = 0.225f;
    SpawnReward = true;
}

int32_t TrackProp::RewardKind(float chance)
{
    // With the default chance of 0.225 a draw of 0.2 gives the gem and 0.3 the coin bag.
    return OrvexEngine::Random::get_value() <= chance ? kGemKind : kCoinBagKind;
}

void TrackProp::Setup()
{
    EnsureLogger();
    if (!PropRenderer.IsNull())
        PropRenderer->set_enabled(false);
}

void TrackProp::OnEnable()
{
    StartCoroutine(ResetRoutine());
    if (!HitCollider.IsNull())
        HitCollider->set_enabled(true);
    if (!PropRenderer.IsNull())
        PropRenderer->set_enabled(false);
    // Takes back the shift HitRoutine adds with Translate; otherwise the shifts of several uses
    // would add up.
    if (!MovedObject.IsNull())
        MovedObject->get_transform()->set_localPosition(Vector3::zero);
}

void TrackProp::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    if (!ContactTrigger || Triggered || other.IsNull())
        return;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // The collider must sit on the runner's own object; one on a child object does not count.
    if (!runner.IsNull() && other->get_gameObject().Get() == runner->get_gameObject().Get())
        Activate();
}

void TrackProp::OnActivateEvent()
{
    // The opposite test to OnTriggerEnter's, so a prop wakes by its piece event or by contact, not
    // by both.
    if (!ContactTrigger)
        Activate();
}

void TrackProp::OnResetEvent()
{
    Triggered = false;
    if (!HitCollider.IsNull())
        HitCollider->set_enabled(true);
}

void TrackProp::Hit()
{
    StartCoroutine(HitRoutine());
}

void TrackProp::ResetPose()
{
    const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>();
    if (animation.IsNull())
        return;
    if (!IsEmpty(IdleClip))
    {
        // A rest clip that is named but not in the animation leaves the pose alone; the activation
        // clip is not tried instead.
        if (!animation->get_Item(IdleClip).IsNull())
            animation->Play(IdleClip);
        return;
    }
    // Without a rest clip the prop rests at the activation's first frame.
    const Ref<OrvexEngine::AnimationState> state = IsEmpty(ActivateClip) ? nullptr : animation->get_Item(ActivateClip);
    if (state.IsNull())
        return;
    // The order matters: the state is enabled and set to time 0 before Sample applies the pose,
    // then disabled so that the clip does not run on.
    animation->Play(ActivateClip);
    state->set_enabled(true);
    state->set_time(0.0f);
    animation->Sample();
    state->set_enabled(false);
}

Ref<brisol::IEnumerator> TrackProp::ResetRoutine()
{
    ResetPose();
    co_yield nullptr;
}

void TrackProp::Activate()
{
    if (Triggered)
        return;
    if (!PropRenderer.IsNull())
        PropRenderer->set_enabled(true);
    const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!animation.IsNull() && !IsEmpty(ActivateClip))
    {
        // The test also keeps the division below from dividing by zero. A speed equal to the run
        // speed plays the clip at 2, and a speed of 30 over a run speed of 20 plays it at 3.
        if (!runner.IsNull() && runner->GetRunSpeed() > 0.0f)
        {
            if (const Ref<OrvexEngine::AnimationState> state = animation->get_Item(ActivateClip); !state.IsNull())
                state->set_speed(runner->GetSpeed() * 2.0f / runner->GetRunSpeed());
        }
        if (animation->get_isPlaying())
            animation->CrossFade(ActivateClip, kActivateFade);
        else
            animation->Play(ActivateClip);
    }
    if (!ActivateSound.IsNull())
    {
        if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
            audio->PlayOnAuxSource(ActivateSound);
    }
    if (!animation.IsNull() && !IsEmpty(FollowClip))
        animation->CrossFadeQueued(FollowClip);
}

Ref<brisol::IEnumerator> TrackProp::HitRoutine()
{
    // Raised before the wait below, so an activation that comes during the hit is ignored.
    Triggered = true;
    if (LinkedObstacle.IsNull())
    {
        if (!HitCollider.IsNull())
            HitCollider->set_enabled(false);
    }
    else
    {
        if (!LinkedObstacle->get_Activated() && !HitCollider.IsNull())
            HitCollider->set_enabled(false);
        // An obstacle just set off is stopped with the prop; one that has
        // been going a while keeps the prop's collider.
        if (OrvexEngine::Time::get_time() - LinkedObstacle->activationTime < kLinkedGrace)
        {
            // Set off at 10.0 and hit at 10.3, the obstacle is within the 0.5 s grace; hit at 11.0
            // it is not.
            LinkedObstacle->SetParticlesPlaying(false);
            if (!HitCollider.IsNull())
                HitCollider->set_enabled(false);
        }
    }
    if (!IsEmpty(HitClip))
    {
        // The shift belongs to the hit clip: without a clip name the object stays where it is.
        if (!MoveReference.IsNull() && !MovedObject.IsNull())
            MovedObject->get_transform()->Translate(MoveReference->get_transform()->get_localPosition());
        if (const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>(); !animation.IsNull())
            animation->Play(HitClip);
    }
    if (!HitParticles.IsNull())
        HitParticles->Play();
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kParticleTime);
    if (!HitParticles.IsNull())
        HitParticles->Stop();
    if (!SpawnReward)
        co_return;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull())
        co_return;
    // Spawned after the runner check, so no pickup is taken when there is nobody to fly to.
    const Ref<PooledPickup> pickup = PooledPickup::Spawn(RewardKind(RewardChance));
    // On the runner, so the flight goes on when the prop is switched off.
    runner->StartCoroutine(FlyToRunner(pickup, HoldingPiece(), get_transform()->get_position()));
}

Ref<TrackPiece> TrackProp::HoldingPiece()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull())
        return nullptr;
    const Ref<TrackPiece> current = runner->get_CurrentPiece();
    if (current.IsNull() || current->Next.IsNull())
        return nullptr;
    return current->Next->Next;
}

// The arguments are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first yield.
Ref<brisol::IEnumerator> TrackProp::FlyToRunner(Ref<PooledPickup> pickup, Ref<TrackPiece> holder, Vector3 from)
{
    if (pickup.IsNull())
        co_return;
    if (holder.IsNull())
    {
        pickup->Despawn();
        co_return;
    }
    if (!holder->Pickups.IsNull())
        holder->Pickups->Add(pickup);
    const Ref<OrvexEngine::Transform> flying = pickup->get_transform();
    flying->set_position(from + kRewardLift);
    bool seenActive = false;
    while (true)
    {
        const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
        // Looked up again each frame, as the runner or the pickup may go during the flight. The
        // pickup is then left as it is, not despawned.
        if (runner.IsNull() || !OrvexEngine::Object::op_Implicit(pickup))
            co_return;
        const Vector3 target = runner->get_transform()->get_position();
        // The distance is squared, so the flight ends within 0.00001 units of the runner.
        if ((flying->get_position() - target).get_sqrMagnitude() < 1e-10f)
            co_return;
        const bool active = pickup->get_gameObject()->get_activeSelf();
        // A pickup that starts out inactive still flies; going from active to inactive is what
        // ends the flight.
        if (!active && seenActive)
            co_return;
        seenActive = seenActive || active;
        // Aims at where the runner is now, so the path bends after it. At 30 units per second a
        // frame of 0.02 s covers at most 0.6 units, and MoveTowards stops at the target instead of
        // passing it.
        flying->set_position(Vector3::MoveTowards(flying->get_position(), target, kFlightSpeed * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
}
} // namespace Game
