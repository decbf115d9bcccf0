/*
 * Runs a strikeable target through rest, alert and hit, each as a coroutine. A trigger contact by
 * the runner leads through Strike to HitRoutine, which sets Triggered, plays the hit and then
 * draws for a pickup that BonusFlight steers. Triggered blocks further contacts and alerts until
 * Rearm clears it, which happens when the pool spawns the piece again.
 */
#include "game/objects/BonusDropTarget.h"

#include "game/gameplay/RunnerState.h"
#include "game/objects/BonusFlight.h"
#include "game/objects/PlayerEffects.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
constexpr float kAlertTime = 0.75f;
constexpr float kHitTime = 0.4f;
constexpr int32_t kHitSound = 52;
const Vector3 kDropLift(0.0f, 1.0f, 0.0f);

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

Ref<brisol::String> Clip(const char* name)
{
    return brisol::NewStringFromUTF8(name);
}
} // namespace

BRISOL_REGISTER(BonusDropTarget, "Bilm", "Game")
void BonusDropTarget::Bind(brisol::ClassBuilder<BonusDropTarget>& c)
{
    c.Field("Triggered", &BonusDropTarget::Triggered);
    c.Field("HitEffect1", &BonusDropTarget::HitEffect1);
    c.Field("HitEffect2", &BonusDropTarget::HitEffect2);
    c.Field("HitCollider", &BonusDropTarget::HitCollider);
    c.Field("AlertSound", &BonusDropTarget::AlertSound);
    c.Field("FirstDropChance", &BonusDropTarget::FirstDropChance);
    c.Field("SecondDropChance", &BonusDropTarget::SecondDropChance);
    c.Method<&BonusDropTarget::OnEnable>("OnEnable");
    c.Method<&BonusDropTarget::React>("React");
    c.Method<&BonusDropTarget::OnSpawned>("OnSpawned");
    c.Method<&BonusDropTarget::Rearm>("Rearm");
    c.Method<&BonusDropTarget::Strike>("Strike");
    c.Method<&BonusDropTarget::OnTriggerEnter>("OnTriggerEnter");
}

// Switches the hit volume back on but leaves Triggered alone; clearing that is left to Rearm.
void BonusDropTarget::OnEnable()
{
    EnsureLogger();
    StartCoroutine(RestRoutine());
    if (Alive(HitCollider))
        HitCollider->set_enabled(true);
}

void BonusDropTarget::React()
{
    StartCoroutine(AlertRoutine());
}

void BonusDropTarget::Rearm()
{
    Triggered = false;
    if (Alive(HitCollider))
        HitCollider->set_enabled(true);
}

// Does not look at Triggered itself: the guard against a second hit sits in OnTriggerEnter, and a
// direct caller bypasses it.
void BonusDropTarget::Strike()
{
    StartCoroutine(HitRoutine());
}

void BonusDropTarget::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // Compares game objects, so a collider on the runner's own object counts and one on a child
    // object does not.
    if (!Triggered && Alive(other) && Alive(runner) && other->get_gameObject().Get() == runner->get_gameObject().Get())
        Strike();
}

Ref<brisol::IEnumerator> BonusDropTarget::RestRoutine()
{
    if (const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>(); Alive(animation))
        animation->Play(Clip(kRestClip));
    co_yield nullptr;
}

Ref<brisol::IEnumerator> BonusDropTarget::AlertRoutine()
{
    if (Triggered)
        co_return;
    const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // The run speed is the divisor below, so it must be above zero; otherwise the alert still
    // plays, at whatever speed its state already has.
    if (Alive(runner) && Alive(animation) && runner->GetRunSpeed() > 0.0f)
    {
        if (const Ref<OrvexEngine::AnimationState> alert = animation->get_Item(Clip(kAlertClip)); !alert.IsNull())
            alert->set_speed(2.0f * runner->GetSpeed() / runner->GetRunSpeed());
    }
    if (Alive(animation))
        animation->CrossFade(Clip(kAlertClip));
    if (Alive(AlertSound))
    {
        if (const Ref<GameAudio> audio = GameAudio::get_Instance(); Alive(audio))
            audio->PlayOnAuxSource(AlertSound);
    }
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kAlertTime);
    // Tested again because the animation may have gone during the wait.
    if (Alive(animation))
        animation->CrossFade(Clip(kRestClip));
}

Ref<brisol::IEnumerator> BonusDropTarget::HitRoutine()
{
    // Set before the first yield, so contacts made while the effect flies or the hit plays do not
    // start another hit.
    Triggered = true;
    if (Alive(HitCollider))
    {
        Logger().Info("Drop target struck: its hit volume is off");
        HitCollider->set_enabled(false);
    }
    else
        Logger().Info("Drop target struck without a hit volume");
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (Alive(runner))
    {
        if (const Ref<PlayerEffects> effects = runner->GetComponent<PlayerEffects>();
            Alive(effects) && Alive(effects->HomingEffect))
            co_yield StartCoroutine(effects->FlyEffectTo(get_transform()));
    }
    if (const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>(); Alive(animation))
        animation->Play(Clip(kHitClip));
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); Alive(audio))
        audio->PlaySound(kHitSound, 1.0f, 1.0f);
    if (Alive(HitEffect2))
        HitEffect2->Play(true);
    if (Alive(HitEffect1))
        HitEffect1->Play(true);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kHitTime);
    const float draw = OrvexEngine::Random::get_value();
    Logger().InfoFormat("Drop target draw {0}", draw);
    // The thresholds are cumulative. With the defaults 0.15 and 1.0, a draw of 0.1 gives a gem,
    // 0.6 gives a coin bag, and exactly 1.0 gives -1, which releases nothing.
    const int32_t kind = BonusFlight::KindForDraw(draw, FirstDropChance, SecondDropChance);
    // The runner was fetched before the waits, so it is tested again before it is asked to run the
    // flight.
    if (kind < 0 || !Alive(runner))
        co_return;
    Logger().InfoFormat("Drop target releases pickup kind {0}", kind);
    const Ref<brisol::IEnumerator> flight = BonusFlight::Start(kind, get_transform()->get_position() + kDropLift);
    if (!flight.IsNull())
        runner->StartCoroutine(flight);
}
} // namespace Game
