/*
 * Runs the fixed-speed sections, where tilt moves the runner sideways within a corridor.
 * EnterSection ends the boosts that may not continue, stores the speed and the coin and gem
 * totals, and zeroes the lateral state. SteerInSection then turns tilt into lateralVelocity and
 * lateralOffset, from which the model, collider, camera and loop pitch follow. HitInSection fails
 * the section at the second counted hit, after which steering pulls the runner to the middle.
 * ExitSection works from the stored values, so EnterSection has to come before it.
 */
#include "game/gameplay/RunnerState.h"

#include "game/common/EnginePresence.h"
#include "game/data/GameConfig.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunnerKeys.h"
#include "game/gameplay/SteeringInput.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"

#include <cmath>

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::PlayMode;
using OrvexEngine::Vector3;

constexpr float kCorridorHalfWidth = 5.5f;
constexpr float kMaximumTilt = 4.0f;
constexpr float kLateralLimit = 11.0f;
constexpr float kEdgeSlowing = 5.0f;
constexpr float kLateralAcceleration = 250.0f;
constexpr float kCentringAcceleration = 375.0f;
// Compared with a squared length, so the range is about 34.6 units and no square root is needed.
constexpr float kCentringRangeSquared = 1200.0f;
// Maps the lateral limit of 11 to a bank angle of 30.
constexpr float kBankFactor = 30.0f / 11.0f;
constexpr float kBankFollow = 3.0f;
constexpr float kHitInterval = 0.5f;
constexpr float kSpeedKeptAbove = 15.0f;
constexpr float kSpeedKeptFactor = 0.925f;
constexpr int32_t kSectionHitSound = 22;
constexpr int32_t kSectionPoints = 1000;
constexpr int kEntryPiece = 69;
constexpr int kCentredPieceA = 70;
constexpr int kCentredPieceB = 71;
const Vector3 kBodyCentre(0.0f, 0.6f, 0.0f);

bool BoostsKept()
{
    return GameConfig::GetBool(kEndlessBoostKey, false);
}

// Speeds above 15 lose 7.5 percent, so 20 becomes 18.5, while 15 and below stay as they are. The
// step at the threshold brings 15.1 down to about 13.97.
float SpeedAfterSection(float speed)
{
    return speed > kSpeedKeptAbove ? speed * kSpeedKeptFactor : speed;
}

float SectionSpeed(float fallback)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? fallback : registry->GetStatKind0();
}
} // namespace

void PlayerCharacter::EnterSection()
{
    const bool kept = BoostsKept();
    if (IsBoosted && !kept)
        EndBoost();
    // A hit shield ends even when boosts are kept; protection without one ends here only when they
    // are not.
    if (HasHitShield || (HasProtection && !kept))
        EndHitShield();
    if (protectionShown && !kept)
        EndProtection();
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (HasLoopEffect && !audio.IsNull())
        audio->StopRunLoop();

    // Has to be read before SetSpeed below replaces the running speed; the speed after a failure
    // or an exit is derived from it.
    speedBeforeSection = Velocity.get_magnitude();
    StatTracker::AddStat(53, 1.0f);
    IsFixedSpeed = true;
    SectionEndSpawned = false;
    SectionFailed = false;

    PlayAnimationGroup(15, false, true, 0.2f, true, PlayMode::AllLayers);
    PlaySoundId(SoundSet.section);
    if (!audio.IsNull())
        audio->StartLoopSpinUp();

    // Without a registry the runner simply keeps the speed it came in with.
    SetSpeed(SectionSpeed(speedBeforeSection));
    sectionHits = 0;
    lateralOffset = bankAngle = lateralVelocity = 0.0f;
    sectionStartCoins = RunCoins;
    sectionStartGems = RunGems;
}

// Contacts within half a second of the last counted hit are dropped, so one obstacle does not
// count twice. After a hit at 10.0, one at 10.5 is ignored and one at 10.6 counts.
void PlayerCharacter::HitInSection()
{
    const float now = OrvexEngine::Time::get_time();
    if (now - lastSectionHitTime <= kHitInterval)
        return;
    if (run != nullptr)
        run->FinishAfterTutorialHint();
    PlaySoundId(kSectionHitSound);
    ++sectionHits;
    lastSectionHitTime = now;
    if (const Ref<CameraRig> rig = CameraRig::get_Instance(); !rig.IsNull())
        rig->Shake(0.15f, 1.0f, 1.0f, 0.0f);
    // The flag still tells of earlier hits here, as this hit can set it only further down. The
    // second hit therefore plays group 30 and then 33, and the third is the first to play 32.
    if (SectionFailed)
    {
        PlayAnimationGroup(32, false, true, 0.2f, false, PlayMode::SameLayerOnly);
        SetGroupSpeed(32, 0.75f);
    }
    else
    {
        PlayAnimationGroup(30, false, true, 0.2f, false, PlayMode::SameLayerOnly);
    }
    // Later hits come through here again, but the speed is taken from the stored one and does not
    // shrink further: 20 gives 18.5 each time. The next piece change sees SectionFailed and spawns
    // the section's end.
    if (sectionHits > 1)
    {
        SectionFailed = true;
        PlayAnimationGroup(33, true, false, 0.0f, false, PlayMode::SameLayerOnly);
        SetSpeed(SpeedAfterSection(speedBeforeSection));
    }
}

void PlayerCharacter::ExitSection()
{
    PlayAnimationGroup(31, false, true, 0.2f, false, PlayMode::SameLayerOnly);
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (!audio.IsNull())
        audio->FadeOutLoop();
    PlayAnimationGroup(0, true, false, 0.0f, false, PlayMode::SameLayerOnly);
    // Has to be tested before the flags are cleared below, or a failed section would earn the
    // points and the statistic too.
    if (!SectionFailed)
    {
        StatTracker::AddStat(61, 1.0f);
        ++sectionCounter;
        AddScore(kSectionPoints, false);
    }
    if (const Ref<CameraRig> rig = CameraRig::get_Instance(); !rig.IsNull())
        rig->profileDSideOffset = 0.0f;
    bankAngle = lateralVelocity = 0.0f;
    lateralOffset = 0.0f;
    IsFixedSpeed = SectionEndSpawned = SectionFailed = false;
    if (!ModelAnimation.IsNull())
        ModelAnimation->Rewind();
    // Takes back the sideways offset and the bank that steering wrote to the model.
    if (IsPresent(characterModel))
    {
        const Ref<OrvexEngine::Transform> model = characterModel->get_transform();
        model->set_localPosition(Vector3::zero);
        model->set_localRotation(OrvexEngine::Quaternion::identity);
    }
    if (!bodyCollider.IsNull())
        bodyCollider->set_center(kBodyCentre);
    // Success and failure leave at the same speed. As it comes from the speed before the section,
    // a failed run is not slowed a second time.
    SetSpeed(SpeedAfterSection(speedBeforeSection));
    if (HasLoopEffect && !audio.IsNull())
        audio->PlayRunLoop();
    if (run != nullptr)
        AnalyticsFacade::AddCurrencyRecord(sectionStartCoins, RunCoins, sectionStartGems, RunGems);
}

// Tilt sets a target speed, the edges limit it, centring may override it, and only then is the
// offset moved. The order matters, because each step corrects the velocity left by the one before.
void PlayerCharacter::SteerInSection(float tiltValue, float dt)
{
    // A broken sensor reading steers nowhere rather than losing the offset.
    const float tilt = std::isfinite(tiltValue) ? Mathf::Clamp(tiltValue, -kMaximumTilt, kMaximumTilt) : 0.0f;
    // The square root makes small tilts count for more: a tilt of 0.25 asks for 2.75, a quarter of
    // the full speed for a sixteenth of the full tilt. The full tilt of 4 asks for 11, which is
    // kLateralLimit.
    const float sign = tilt > 0.0f ? 1.0f : (tilt < 0.0f ? -1.0f : 0.0f);
    lateralVelocity = Mathf::MoveTowards(lateralVelocity, sign * kCorridorHalfWidth * std::sqrt(std::fabs(tilt)),
                                         kLateralAcceleration * dt);
    // Slower towards the corridor's edges, never across them.
    const float lowest = Mathf::Clamp(kEdgeSlowing * (-kCorridorHalfWidth - lateralOffset), -kLateralLimit, kLateralLimit);
    // At an offset of 4.5 the speed outwards is held to 5, and at 5.5 to 0, while the way back
    // stays open at up to 11.
    const float highest = Mathf::Clamp(kEdgeSlowing * (kCorridorHalfWidth - lateralOffset), -kLateralLimit, kLateralLimit);
    lateralVelocity = Mathf::Clamp(lateralVelocity, lowest, highest);

    const int id = CurrentPiece != nullptr ? CurrentPiece->Id() : -1;
    bool centring = SectionFailed || id == kCentredPieceA || id == kCentredPieceB;
    if (id == kEntryPiece && !CurrentPiece->PathPoints().empty())
    {
        // The piece's origin is its first path point.
        const Vector3 toOrigin = get_transform()->get_position() - CurrentPiece->PathPoints().front();
        centring = centring || toOrigin.get_sqrMagnitude() < kCentringRangeSquared;
    }
    // The target speed is the negated offset, so the pull weakens towards the middle: an offset of
    // 4 aims at -4. Its acceleration exceeds that of tilt, so the player cannot steer against it
    // for long.
    if (centring)
        lateralVelocity = Mathf::MoveTowards(lateralVelocity, -lateralOffset, kCentringAcceleration * dt);

    // The clamp is still needed after the edge limits, since a frame longer than 0.2 seconds could
    // carry the offset past the edge.
    lateralOffset = Mathf::Clamp(lateralOffset + lateralVelocity * dt, -kCorridorHalfWidth, kCorridorHalfWidth);
    bankAngle = Mathf::Lerp(bankAngle, lateralVelocity * kBankFactor, kBankFollow * dt);

    const Ref<OrvexEngine::Transform> own = get_transform();
    Vector3 local(lateralOffset, 0.0f, 0.0f);
    if (IsPresent(characterModel))
    {
        const Ref<OrvexEngine::Transform> model = characterModel->get_transform();
        // Cleared first because RotateAround adds to the present pose; without this the bank would
        // build up from frame to frame.
        model->set_localPosition(Vector3::zero);
        model->set_localRotation(OrvexEngine::Quaternion::identity);
        model->RotateAround(own->get_position(), own->get_forward(), bankAngle);
        // RotateAround can move the model as well as turn it, so the position is written last.
        model->set_localPosition(local);
    }
    // The collider follows at nine tenths of the offset, reaching 4.95 when the model is at 5.5.
    if (!bodyCollider.IsNull())
        bodyCollider->set_center(local * 0.9f + kBodyCentre);
    if (const Ref<CameraRig> rig = CameraRig::get_Instance(); !rig.IsNull())
        rig->profileDSideOffset = lateralOffset / 1.5f;
    // The pitch runs from 0.9 at rest to 1.15 at the lateral limit, in either direction.
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->SetSpinUpPitch(0.9f + 0.25f * std::fabs(lateralVelocity) / kLateralLimit);
}
} // namespace Game
