/*
 * Starts, counts down and ends the runner's boost, protection, magnet, hit shield and stumble
 * guard. Starting one sets a flag and a time, and UpdateTimedStates checks them every frame and
 * calls the matching end once the time is up. The boost's time is not counted down here, only
 * tested. Boost and protection end in two phases: the end method starts the closing animation, and
 * a delayed step clears the flag about two seconds later. In between, boostEnding and
 * protectionEnding keep the end from starting again.
 */
#include "game/gameplay/RunnerState.h"

#include "game/data/GameConfig.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/RunnerKeys.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/New.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::PlayMode;

constexpr float kSpeedAfterBoostMinimum = 14.0f;
constexpr float kBoostRampRate = 5.0f;
constexpr float kTutorialBoostTime = 110.0f;
constexpr float kEnvironmentJumpBoostTime = 2000.0f;
constexpr float kBoostVisualsEnd = 1.75f;
constexpr float kBoostFinish = 2.0f;
constexpr float kProtectionBlinkTime = 2.0f;
constexpr float kProtectionEndTime = 2.0f;
constexpr float kStumbleGuardBase = 10.0f;
constexpr float kShieldEndSoundDistance = 10.0f;
constexpr int32_t kShieldStartSound = 5;
constexpr int32_t kShieldEndSound = 6;
constexpr int32_t kProtectionStartSound = 8;
constexpr int32_t kProtectionEndSound = 9;
// These texts must match the method names exactly, because Invoke, CancelInvoke and StartCoroutine
// are given the name and not the method.
constexpr char kFinishBoost[] = "FinishBoost";
constexpr char kFinishBoostVisuals[] = "FinishBoostVisuals";
constexpr char kProtectionEnd[] = "ProtectionEnd";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

float BoostBonus()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? 0.0f : registry->GetStatKind24();
}

// Boosts keep going through fixed-speed sections while this is set.
bool BoostsKept()
{
    return GameConfig::GetBool(kEndlessBoostKey, false);
}

Ref<GameAudio> Audio()
{
    return GameAudio::get_Instance();
}
} // namespace

// A fixed-speed section wins over a boost. Otherwise, with a base speed of 10, a boost gives 20,
// or 25 with the high factor; while boosts are kept through sections it stays at 10.
float PlayerCharacter::GetRunSpeed() const
{
    if (IsFixedSpeed)
    {
        const Ref<StateRegistry> registry = StateRegistry::Instance();
        return registry.IsNull() ? baseSpeed : registry->GetStatKind0();
    }
    if (IsBoosted && !BoostsKept())
        return baseSpeed * (BoostFactorHigh ? 2.5f : 2.0f);
    return baseSpeed;
}

float PlayerCharacter::BoostTimeRemaining() const
{
    return raisedLimit ? boostTime + BoostBonus() : boostTime;
}

void PlayerCharacter::SetBoostTime(float seconds)
{
    // The bonus is taken off here because BoostTimeRemaining adds it back: with a bonus of 5, a
    // request for 30 is stored as 25 and read as 30. The stored value can therefore be negative.
    boostTime = raisedLimit ? seconds - BoostBonus() : seconds;
}

// Does nothing for a stopped, dead or already boosted runner, so a running boost is never
// lengthened here. A protection that is showing is sent into its closing phase first.
void PlayerCharacter::StartBoost(float duration)
{
    if (IsStopped || IsDead || IsBoosted)
        return;
    if (protectionShown)
        EndProtection();
    CancelInvoke(Text(kFinishBoost));
    // Must be read before the boost changes the speed: the braking in UpdateTimedStates and
    // FinishBoost both return to this value.
    speedBeforeBoost = Velocity.get_magnitude();
    height = 0.0f;
    jumpTime = 0.0f;
    PlayAnimationGroup(24, false, true, 0.25f, true, PlayMode::AllLayers);
    PlayAnimationGroup(26, true, true, 0.2f, false, PlayMode::SameLayerOnly);
    SetBoostTime(duration);
    if (run != nullptr && run->get_tutorial())
    {
        // Replaces the requested duration and bypasses SetBoostTime, so with the raised limit on
        // the bonus comes on top of 110.
        boostTime = kTutorialBoostTime;
        run->MarkTutorialBoostUsed();
    }
    IsBoosted = true;
    PlaySoundId(SoundSet.boost);
    if (HasLoopEffect)
    {
        if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
            audio->StopRunLoop();
    }
}

// If the runner is already boosted, StartBoost returns at once: the running boost keeps its own
// time, while the flag and the target environment are set all the same.
void PlayerCharacter::JumpToEnvironment(int32_t environment)
{
    StatTracker::AddStat(19, 1.0f);
    HasDistanceMultiplier = true;
    NextEnvironmentDistance = 0.0f;
    NextEnvironmentIndex = environment;
    StartBoost(kEnvironmentJumpBoostTime);
}

void PlayerCharacter::EndBoost()
{
    // UpdateTimedStates calls this every frame while the boost time is used up, so without the
    // boostEnding test the animations and both delayed calls would start over each frame.
    // IsBoosted stays true until FinishBoost runs, 2 seconds later.
    if (boostEnding || (!IsBoosted && !HasDistanceMultiplier && !raisedLimit))
        return;
    boostEnding = true;
    Invoke(Text(kFinishBoostVisuals), kBoostVisualsEnd);
    PlayAnimationGroup(25, false, true, 0.2f, true, PlayMode::AllLayers);
    PlayAnimationGroup(0, true, true, 0.2f, false, PlayMode::SameLayerOnly);
    Invoke(Text(kFinishBoost), kBoostFinish);
}

// The boost's look is over before its speed goes back (FinishBoost).
void PlayerCharacter::FinishBoostVisuals()
{
    StopBlink();
}

void PlayerCharacter::FinishBoost()
{
    IsBoosted = false;
    // A runner that entered the boost at 11 leaves it at 14; one that entered at 18 gets 18 back.
    SetSpeed(Mathf::Max(kSpeedAfterBoostMinimum, speedBeforeBoost));
    raisedLimit = false;
    boostEnding = false;
    if (HasLoopEffect)
    {
        if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
            audio->PlayRunLoop();
    }
    // When this is called directly, a delayed call may still be waiting and would set the speed a
    // second time.
    CancelInvoke(Text(kFinishBoost));
    StopBlink();
}

void PlayerCharacter::EndBoostByDistanceMultiplier(int32_t amount)
{
    if (amount > 0 && HasDistanceMultiplier)
    {
        // With the flag cleared first, EndBoost goes on only if the runner is still boosted or the
        // raised limit is on.
        HasDistanceMultiplier = false;
        EndBoost();
    }
}

void PlayerCharacter::EndDistanceMultiplier()
{
    if (HasDistanceMultiplier)
    {
        HasDistanceMultiplier = false;
        EndBoost();
    }
}

void PlayerCharacter::StartProtection(float seconds)
{
    HasProtection = true;
    protectionTime = seconds;
    protectionShown = true;
    PlayAnimationGroup(27, false, false, 0.0f, false, PlayMode::AllLayers);
    if (!ModelAnimation.IsNull())
        ModelAnimation->Sample();
    PlaySoundId(kProtectionStartSound);
}

// Unlike StartProtection, leaves protectionShown alone: the runner is protected without the
// animation or sound, and the warning blink does not start unless protection was already showing.
void PlayerCharacter::SetProtectionTime(float seconds)
{
    HasProtection = true;
    protectionTime = seconds;
}

// HasProtection stays true until the coroutine finishes, so the runner is still protected during
// the closing phase. A protection of 10 seconds blinks from about 8, starts closing at 10 and is
// gone at about 12. Inside a fixed-speed section the closing animation and sound are left out.
void PlayerCharacter::EndProtection()
{
    if (protectionEnding)
        return;
    if (!IsFixedSpeed)
    {
        PlayAnimationGroup(28, false, true, 0.2f, false, PlayMode::SameLayerOnly);
        PlayAnimationGroup(0, true, true, 0.2f, false, PlayMode::SameLayerOnly);
        PlaySoundId(kProtectionEndSound);
    }
    protectionEnding = true;
    StartCoroutine(Text(kProtectionEnd));
}

Ref<brisol::IEnumerator> PlayerCharacter::ProtectionEnd()
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kProtectionEndTime);
    protectionShown = false;
    HasProtection = false;
    if (HasLoopEffect)
    {
        if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
            audio->PlayRunLoop();
    }
    protectionEnding = false;
    StopBlink();
}

// Drops the protection at once, without the closing animation, sound or wait of EndProtection.
void PlayerCharacter::StopProtection()
{
    protectionShown = false;
    HasProtection = false;
}

void PlayerCharacter::StartMagnet(float seconds)
{
    // A second magnet replaces the time left and does not add to it: with 3 seconds left, a new
    // one of 10 gives 10, not 13. The loop sound is not started twice.
    if (magnetActive)
    {
        magnetTime = seconds;
        return;
    }
    MagnetFlag = true;
    magnetActive = true;
    magnetTime = seconds;
    if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
        audio->StartLoopA();
}

void PlayerCharacter::EndMagnet()
{
    magnetActive = false;
    MagnetFlag = false;
    // Moves the end of the power meter's cooldown to the present, whatever was set before;
    // EndHitShield does the same.
    powerMeterCooldownEnd = OrvexEngine::Time::get_time();
    if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
        audio->StopLoopA();
}

void PlayerCharacter::StartHitShield(float seconds)
{
    if (HasProtection)
    {
        shieldTime = seconds;
        return;
    }
    HasHitShield = true;
    shieldTime = seconds;
    PlaySoundId(kShieldStartSound);
    if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
    {
        audio->StartLoopB();
        if (HasLoopEffect)
            audio->StopRunLoop();
    }
}

void PlayerCharacter::EndHitShield()
{
    HasHitShield = false;
    shieldTime = 0.0f;
    powerMeterCooldownEnd = OrvexEngine::Time::get_time();
    if (const Ref<GameAudio> audio = Audio(); !audio.IsNull())
    {
        audio->StopLoopB();
        audio->PlaySound(kShieldEndSound, 1.0f, 1.0f);
        if (HasLoopEffect)
            audio->PlayRunLoop();
    }
}

void PlayerCharacter::CancelHitShield()
{
    // The sound needs a shield that is on and a run distance above 10, so cancelling near the
    // start of a run is silent. The state is cleared either way.
    if (HasHitShield && run != nullptr && run->get_distance() > kShieldEndSoundDistance)
        PlaySoundId(kShieldEndSound);
    HasHitShield = false;
    shieldTime = 0.0f;
}

// A second start while the guard is on is ignored and does not renew its time. The registry
// supplies the length; without one it is 10 seconds.
void PlayerCharacter::StartStumbleGuard()
{
    if (guardActive)
        return;
    guardActive = true;
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    guardTime = registry.IsNull() ? kStumbleGuardBase : registry->GetStatKind11();
}

bool PlayerCharacter::IsPowerUpActive(int32_t kind) const
{
    switch (kind)
    {
    case 3:
        return magnetActive;
    case 4:
        return IsBoosted;
    case 7:
        return HasProtection;
    case 8:
        return guardActive;
    default:
        return false;
    }
}

void PlayerCharacter::EndPowerUp(int32_t kind)
{
    if (kind == 3 || kind == -1)
        EndMagnet();
    // Only clears the flag: the closing animation and the return to the earlier speed belong to
    // EndBoost and FinishBoost.
    if (kind == 4 || kind == -1)
        IsBoosted = false;
    if (kind == 7 || kind == -1)
        CancelHitShield();
    if (kind == 8 || kind == -1)
        guardActive = false;
    if (kind == -1)
        StopProtection();
}

bool PlayerCharacter::IsPowerUpBlocked() const
{
    if (IsJumping || IsSliding || IsBoosted || BlocksPowerUps || FallCheckSuppressed || IsFixedSpeed || HasProtection)
        return true;
    if (run != nullptr && run->get_tutorial())
        return true;
    return CurrentPiece != nullptr && CurrentPiece->IsActionBlocking();
}

void PlayerCharacter::ClearTimedStates()
{
    // A delayed finish left over from an earlier boost would otherwise change the speed after the
    // set-up.
    CancelInvoke(Text(kFinishBoost));
    CancelInvoke(Text(kFinishBoostVisuals));
    StopBlink();
    boostTime = protectionTime = magnetTime = shieldTime = guardTime = 0.0f;
    magnetActive = MagnetFlag = guardActive = BoostFactorHigh = false;
    powerMeter = 0.0f;
    powerMeterCooldownEnd = slowTimeLeft = 0.0f;
    sectionHits = 0;
    // Lies far before any game time, so no hit counts as recent.
    lastSectionHitTime = -1000.0f;
    lateralOffset = lateralVelocity = bankAngle = 0.0f;
    ResetFog();
}

void PlayerCharacter::UpdateTimedStates(float dt)
{
    if (slowTimeLeft > 0.0f)
    {
        // Counted in game seconds: at half speed, 4 real seconds use up 2. The time scale goes
        // back to 1 once, in the frame the count runs out.
        slowTimeLeft -= dt;
        if (slowTimeLeft <= 0.0f)
            OrvexEngine::Time::set_timeScale(1.0f);
    }
    if (IsBoosted)
    {
        if (IsStopped)
        {
            boostTime = 0.0f;
            ResetPowerMeter();
        }
        else
        {
            const Ref<RunTuning> tuning = RunTuning::get_instance();
            const float brakeAt = tuning.IsNull() ? 0.0f : tuning->boostBrakeThreshold;
            // Near its end the boost slows by 5 per second, down to the same speed FinishBoost
            // sets, so there is no sudden drop: from 20 to 14 takes 1.2 seconds. Without tuning
            // the threshold is 0, and the braking falls into the closing phase.
            if (BoostTimeRemaining() < brakeAt)
            {
                if (!blinkRunning)
                    StartBlink();
                const float floor = Mathf::Max(speedBeforeBoost, kSpeedAfterBoostMinimum);
                SetSpeed(Mathf::MoveTowards(Velocity.get_magnitude(), floor, kBoostRampRate * dt));
            }
        }
        // The run controller shortens the boost by the distance run.
        if (BoostTimeRemaining() <= 0.0f)
            EndBoost();
    }
    if (HasProtection)
    {
        protectionTime -= dt;
        // blinkRunning keeps the blink from being started again in each of the last frames.
        if (protectionTime < kProtectionBlinkTime && protectionShown && !blinkRunning)
            StartBlink();
        if (protectionTime < 0.0f)
            EndProtection();
    }
    if (magnetActive)
    {
        // Setting the time to zero makes the check below end the magnet in this same frame; the
        // hit shield works the same way.
        if (IsStopped)
        {
            magnetTime = 0.0f;
            ResetPowerMeter();
        }
        magnetTime -= dt;
        if (magnetTime <= 0.0f)
            EndMagnet();
    }
    if (HasHitShield)
    {
        if (IsStopped)
        {
            shieldTime = 0.0f;
            ResetPowerMeter();
        }
        shieldTime -= dt;
        if (shieldTime <= 0.0f)
            EndHitShield();
    }
    if (guardActive)
    {
        if (IsStopped)
        {
            guardTime = 0.0f;
            ResetPowerMeter();
        }
        guardTime -= dt;
        if (guardTime < 0.0f)
            guardActive = false;
    }
}
} // namespace Game
