/*
 * Brings the runner into a known state for a new run, onto the track and back from a death.
 * PrepareForRun notes the present position and calls Setup, which empties the passed pieces,
 * reloads the model and resets the run's state. Since Setup leaves no current piece,
 * PlaceOnTrackStart then begins its search at the run controller's start piece. Revive restores
 * movement from SpeedAtDeath and does not itself reset score, coins or gems.
 */
#include "game/gameplay/RunnerState.h"

#include "game/data/GameConfig.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/Chaser.h"
#include "game/track/PieceTraits.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kStumbleGraceAfterSetup = 7.0f;
constexpr int kBranchingStartId = 68;
} // namespace

// Starts from baseLookAhead each time, so repeated calls do not multiply up. Without a run
// controller the tier counts as 0, which keeps the base value, as do tiers 2 to 5.
void PlayerCharacter::ApplyDeviceTierLookAhead()
{
    lookAhead = baseLookAhead;
    const int tier = run != nullptr ? run->GetDeviceTier() : 0;
    if (tier == 0 || (tier >= 2 && tier <= 5))
        return;
    // Tiers outside the named ranges, such as 1, 6 and 10, fall to the last case and get 1.5 times
    // the base.
    if (tier >= 7 && tier <= 9)
        lookAhead *= 1.25f;
    else if (tier >= 11 && tier <= 14)
        lookAhead *= 2.0f;
    else
        lookAhead *= 1.5f;
}

void PlayerCharacter::PrepareForRun()
{
    ApplyDeviceTierLookAhead();
    // Has to be stored before Setup, which moves the transform to StartPosition.
    StartPosition = get_transform()->get_position();
    SpeedAtDeath = 0.0f;
    RunCoins = RunGems = 0;
    HasProtection = protectionShown = protectionEnding = false;
    Setup();
}

void PlayerCharacter::UseVideoRevive()
{
    if (VideoRevivesLeft > 0)
        --VideoRevivesLeft;
}

// Unlike RecyclePassedPieces, this does not wait for pieces still in use and keeps none back.
// Release comes before ReturnToPool in both.
void PlayerCharacter::ClearPassedPieces()
{
    for (RunnerTrackPiece* piece : passedPieces)
    {
        if (piece == nullptr)
            break;
        piece->Release();
        piece->ReturnToPool();
    }
    passedPieces.clear();
}

void PlayerCharacter::Setup()
{
    ClearPassedPieces();
    LoadCharacterModel();
    IsWaitingToStart = true;
    VideoRevivesLeft = GameConfig::GetInt(kVideoRevivesKey, kDefaultVideoRevives);
    EnvironmentsEntered.clear();
    LateralInput = 0.0f;
    // Assigned directly instead of through SetCurrentPiece, so no handlers run and the old piece
    // is not queued as passed.
    CurrentPiece = nullptr;
    PathNodeIndex = 0;
    Direction = Vector3(0.0f, 0.0f, -1.0f);
    SetSpeed(1.0f);
    raisedLimit = boostEnding = false;
    jumpTime = 0.0f;
    IsDead = IsStopped = IsFalling = jumpBuffered = deathPending = false;
    slideTime = 0.0f;
    IsGrounded = IsJumping = IsSliding = false;
    DeathCause = 0;
    IsStumbling = PendingStumble = IsFixedSpeed = HasDistanceMultiplier = FallCheckSuppressed = false;
    SnapsToGround = true;
    SetRiderActiveDelayed(false, 0.0f);
    SectionFailed = false;
    HasHitShield = IsBoosted = HasLoopEffect = IsLongBoost = false;
    SpecialSequenceCount = 0;
    Score = RunCoins = RunGems = 0;
    HasProtection = protectionShown = protectionEnding = false;
    ClearTimedStates();
    RunTime = 0.0f;
    stumbleTime = stumbleWindow;
    // Revive starts this clock at the same value.
    TimeSinceStumble = kStumbleGraceAfterSetup;
    firstStumbleRecorded = false;
    SpeedAtDeath = 0.0f;
    verticalSpeed = 0.0f;
    const Ref<OrvexEngine::Transform> own = get_transform();
    own->set_position(StartPosition);
    own->set_forward(Vector3(0.0f, 0.0f, -1.0f));
    LastPosition = StartPosition;
    PathPoint = StartPosition;
    ClearPush();
    FadeModelColor(OrvexEngine::Color::get_black(), 0.0f);
    RemainingCount = 2;
}

// Walks forward to the first piece that is no special zone or two-way turn and has two path
// points, as both position and direction come from these. On false the runner is left unchanged.
bool PlayerCharacter::PlaceOnTrackStart()
{
    RunnerTrackPiece* piece =
        CurrentPiece != nullptr ? CurrentPiece : (run != nullptr ? run->get_startPiece() : nullptr);
    // The bound ends the walk even if the pieces form a ring.
    for (int guard = 0; piece != nullptr && guard < 4096; ++guard)
    {
        if (!piece->HasTrait(kTraitSpecialZone) && !piece->IsTwoWayTurn() && piece->PathPoints().size() >= 2)
            break;
        piece = piece->Id() == kBranchingStartId ? piece->Branch() : piece->Next();
    }
    if (piece == nullptr || piece->PathPoints().size() < 2)
        return false;
    const Vector3 p0 = piece->PathPoints()[0];
    const Vector3 p1 = piece->PathPoints()[1];
    // With points at (0, 0, 0) and (0, 0, -10) the runner stands at (0, 0, -5) and faces (0, 0,
    // -1).
    PathPoint = (p0 + p1) * 0.5f;
    Direction = (p1 - p0).get_normalized();
    CurrentPiece = piece;
    piece->SetOccupied(true);
    PathNodeIndex = 0;
    const Ref<OrvexEngine::Transform> own = get_transform();
    own->set_parent(Ref<OrvexEngine::Transform>());
    ReattachModel();
    own->set_position(PathPoint);
    own->set_forward(Direction);
    IsGrounded = SnapsToGround = true;
    IsFalling = false;
    if (!IsProtectedWithoutEndPhase())
        PlayAnimationGroup(0, false, true, 0.2f, true, OrvexEngine::PlayMode::AllLayers);
    return true;
}

void PlayerCharacter::Revive()
{
    ++reviveCount;
    deathPending = false;
    // A death below the minimum speed resumes at its own speed; otherwise 7.5 percent is lost, but
    // not below the minimum. With a minimum of 10, a speed of 8 stays 8, 10.5 becomes 10 and 20
    // becomes 18.5.
    const float speed = SpeedAtDeath < reviveMinimumSpeed
                            ? SpeedAtDeath
                            : OrvexEngine::Mathf::Max(reviveMinimumSpeed, 0.925f * SpeedAtDeath);
    SetSpeed(speed);
    RestoreCharacterMaterial();
    IsDead = IsFixedSpeed = SectionEndSpawned = IsStopped = false;
    stumbleWindow = 10.0f;
    TimeSinceStumble = kStumbleGraceAfterSetup;
    SetModelVisible(true);
    ClearPush();
    LoadCharacterModel();
    if (run != nullptr)
        run->ResetChaserGap();
    StatTracker::AddStat(5, 1.0f);
    if (const Ref<Chaser> chaser = Chaser::get_Instance(); !chaser.IsNull())
        chaser->ResetAfterRevive();
}
} // namespace Game
