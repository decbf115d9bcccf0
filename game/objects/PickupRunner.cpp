/*
 * Takes one snapshot of the runner per step for the pickups, and passes power-up requests on to
 * the runner by name. Current reuses the snapshot while the frame and time match and its runner is
 * alive, and otherwise refills it. Forget forces a refill, and starting a magnet or boost calls
 * it.
 */
#include "game/objects/PickupRunner.h"

#include "game/objects/NamedCalls.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"

namespace Game::PickupRunner
{
namespace
{
constexpr OrvexEngine::Vector3 kTargetLift(0.0f, 0.5f, 0.0f);

struct CachedStep
{
    StepState state;
    bool valid = false;
    int32_t frame = -1;
    float time = -1.0f;
};
brisol::ClassStatic<CachedStep> s_Step;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

// Points into shared storage that the next refill overwrites, so callers should read it at once
// and not keep it.
const StepState* Current()
{
    CachedStep& step = *s_Step;
    const int32_t frame = OrvexEngine::Time::get_frameCount();
    const float time = OrvexEngine::Time::get_time();
    // Time is compared as well as the frame so that two steps inside one frame are told apart.
    if (step.valid && step.frame == frame && step.time == time && Alive(step.state.runner))
        return &step.state;
    // Dropped first and set again at the very end, so an exception from the calls by name cannot
    // leave a half-filled snapshot marked valid.
    step.valid = false;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!Alive(runner))
        return nullptr;
    step.state.runner = runner;
    step.state.dead = runner->IsDead;
    step.state.fixedSpeed = runner->IsFixedSpeed;
    step.state.magnet = IsPowerUpActive(runner, kMagnetState);
    step.state.target = PickupTarget(runner)->get_transform()->get_position() + kTargetLift;
    step.frame = frame;
    step.time = time;
    step.valid = true;
    return &step.state;
}

void Forget()
{
    s_Step->valid = false;
}

// Falls back to the runner when it lacks the member, when the answer is null or of another class,
// and when the target is no longer alive.
Ref<OrvexEngine::GameObject> PickupTarget(const Ref<PlayerCharacter>& runner)
{
    if (NamedCalls::Has(runner, "get_PickupTarget", 0))
    {
        const Ref<OrvexEngine::GameObject> target =
            NamedCalls::ObjectOf<OrvexEngine::GameObject>(runner, "get_PickupTarget");
        if (Alive(target))
            return target;
    }
    return runner->get_gameObject();
}

bool IsPowerUpActive(const Ref<PlayerCharacter>& runner, int32_t state)
{
    return NamedCalls::Value<bool>(runner, "IsPowerUpActive", state);
}

void StartMagnet(const Ref<PlayerCharacter>& runner, float seconds)
{
    NamedCalls::Call(runner, "StartMagnet", seconds);
    // The snapshot may still hold the old magnet flag, which would otherwise be served for the
    // rest of this step.
    Forget();
}

void StartBoost(const Ref<PlayerCharacter>& runner, float length)
{
    NamedCalls::Call(runner, "StartBoost", length);
    Forget();
}

void StartGuard(const Ref<PlayerCharacter>& runner, float seconds)
{
    // No Forget here: the snapshot has no guard field, and HasGuard reads the runner directly.
    NamedCalls::Call(runner, "StartHitShield", seconds);
}

void AddGems(const Ref<PlayerCharacter>& runner, int32_t count)
{
    NamedCalls::Call(runner, "AddGems", count);
}

void ChargePowerMeter(const Ref<PlayerCharacter>& runner, float amount)
{
    NamedCalls::Call(runner, "ChargePowerMeter", amount);
}

bool HasGuard(const Ref<PlayerCharacter>& runner)
{
    return runner->HasHitShield;
}

void BreakGuard(const Ref<PlayerCharacter>& runner)
{
    NamedCalls::Call(runner, "EndHitShield");
}

bool IsProtected(const Ref<PlayerCharacter>& runner)
{
    return runner->HasProtection || runner->IsBoosted;
}

Ref<TrackPiece> PieceAhead(const Ref<PlayerCharacter>& runner, int ahead)
{
    if (!Alive(runner))
        return nullptr;
    if (!NamedCalls::Has(runner, "get_CurrentPiece", 0))
        return nullptr;
    Ref<TrackPiece> piece = NamedCalls::ObjectOf<TrackPiece>(runner, "get_CurrentPiece");
    // An ahead of 0 gives the current piece and 2 follows Next twice; a chain that ends sooner
    // gives null.
    for (int step = 0; step < ahead && Alive(piece); ++step)
        piece = piece->Next;
    return Alive(piece) ? piece : nullptr;
}
} // namespace Game::PickupRunner
