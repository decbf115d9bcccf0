#include "game/gameplay/RunnerState.h"

#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/Environment.h"
#include "game/track/TrackGenerator.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/New.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
// Deaths after which the runner is stopped and plays the caught clip.
bool IsCaughtCause(int32_t cause)
{
    return cause == 7 || cause == 9 || cause == 10;
}
} // namespace

void PlayerCharacter::Die(int32_t cause, float delay)
{
    if (run != nullptr)
        run->HideControls();
    OrvexEngine::Time::set_timeScale(1.0f);
    // One death per run; cause 11 always proceeds. A death that does not
    // proceed leaves the run-over cause to the one that did.
    if (cause != 11 && (IsStopped || deathPending))
        return;
    deathPending = true;
    IsBoosted = false;
    SpeedAtDeath = Velocity.get_magnitude();
    // A switched-off runner starts no coroutine: that death never comes.
    if (StartCoroutine(DeathSequence(cause, delay)).IsNull())
    {
        deathPending = false;
        return;
    }
    if (run != nullptr)
        run->SetRunOverCause(cause);
}

void PlayerCharacter::PlayDeathSound(int32_t cause)
{
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (audio.IsNull())
        return;
    if (cause == 0 || cause == 8)
        audio->PlaySound(SoundSet.fall, 1.0f, 1.0f);
    else if (cause == 9)
        audio->PlaySound(SoundSet.crashA, 1.0f, 1.0f);
    else if (cause == 10)
        audio->PlaySound(SoundSet.crashB, 1.0f, 1.0f);
}

// The chaser and the runner's effects come later; until then their steps
// are passed over.
Ref<brisol::IEnumerator> PlayerCharacter::DeathSequence(int32_t cause, float delay)
{
    const int32_t life = reviveCount;
    const int32_t sequence = ++deathSequence;
    const auto superseded = [&] { return sequence != deathSequence; };
    const Ref<Chaser> chaser = Chaser::get_Instance();
    if (!chaser.IsNull())
        chaser->set_enabled(false);
    if (delay > 0.0f)
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(delay);
    else
        co_yield nullptr;
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    // Revived during the wait: the run goes on, with what was switched off.
    const auto revived = [&]
    {
        if (reviveCount == life)
            return false;
        if (IsPresent(rig))
            rig->set_enabled(true);
        if (!chaser.IsNull())
            chaser->set_enabled(true);
        return true;
    };
    if (superseded() || revived())
        co_return;
    if (rig)
        rig->set_enabled(false);
    IsStopped = true;
    verticalSpeed = 0.0f;
    EndPowerUp(-1);
    PlayDeathSound(cause);
    if (IsCaughtCause(cause))
        co_yield StartCoroutine(StopAndPlayCaught());
    else if (cause == 0 || cause == 8)
        co_yield StartCoroutine(NoWait());
    if (superseded() || revived())
        co_return;

    if (IsPresent(rig))
        rig->set_enabled(true);
    if (!chaser.IsNull())
        chaser->set_enabled(true);
    IsDead = true;
    DeathCause = cause;
    Velocity = Vector3::zero;
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (audio)
        audio->FadeMusic(0.15f, 0.4f);
    if (const Ref<TrackGenerator> generator = TrackGenerator::Instance(); generator && generator->PlannedList)
        generator->PlannedList->Clear();
    SetModelVisible(false);
    IsBoosted = false;
    HasLoopEffect = false;
    if (audio)
        audio->StopRunLoop();
    deathPending = false;
    brisol::GC::Collect();
}

Ref<brisol::IEnumerator> PlayerCharacter::StopAndPlayCaught()
{
    IsStopped = true;
    PlayAnimationGroup(14, false, true, 0.1f, true, OrvexEngine::PlayMode::AllLayers);
    co_return;
}

Ref<brisol::IEnumerator> PlayerCharacter::NoWait()
{
    co_return;
}
} // namespace Game
