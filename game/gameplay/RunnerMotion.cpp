/*
 * Moves the runner along the track's path points once per frame. Update applies pushes and
 * gravity, lets FollowPath advance PathPoint and Direction, then settles height, landing and
 * sidestep before it writes the position; falling, sliding and stumbling are judged after that.
 * FollowPath asks NextSegment for a usable stretch of path, and that moves on through
 * MoveToNextPiece when a piece runs out. PathPoint is the place on the path, while height is
 * tracked apart from it so that the runner can jump or fall. The order in Update matters, as later
 * steps read what earlier ones stored.
 */
#include "game/gameplay/RunnerState.h"

#include "game/gameplay/SteeringInput.h"
#include "game/track/PieceTraits.h"

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Time;
using OrvexEngine::Vector3;

// Update applies these limits when a push is pending; SetSpeed itself has no upper limit.
constexpr float kSpeedLimit = 21.0f;
constexpr float kRaisedSpeedLimit = 25.0f;
constexpr float kLateralFactor = 0.85f;
constexpr float kFallDeathTime = 0.5f;
constexpr float kLandingDepth = 6.0f;
constexpr float kTwoPi = 6.28318530718f;
// How far past a junction's middle a runner that did not turn still has road
// under it: a junction piece's wall stands well within it.
constexpr float kJunctionOverrun = 3.0f;


bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
} // namespace

void PlayerCharacter::SetSpeed(float speed)
{
    speed = Mathf::Max(speed, minimumSpeed);
    ClampedSpeed = speed;
    // Components are made non-negative, so a positive push speeds the runner up whichever way it
    // faces. Direction (0, 0, -1) at speed 10 gives (0, 0, 10); the sense of travel stays in
    // Direction.
    Velocity = Vector3(speed * Mathf::Abs(Direction.x), speed * Mathf::Abs(Direction.y), speed * Mathf::Abs(Direction.z));
}

void PlayerCharacter::AddPush(float x, float y, float z)
{
    // Pushes made between two updates add up. Update then applies the sum as an acceleration for
    // one frame and clears it.
    Push = Push + Vector3(x, y, z);
    pushPending = true;
}

void PlayerCharacter::AddPushUniform(float a)
{
    AddPush(a, a, a);
}

void PlayerCharacter::ClearPush()
{
    Push = Vector3::zero;
    pushPending = false;
}

bool PlayerCharacter::UsesPathHeight() const
{
    const bool flagged = CurrentPiece != nullptr && CurrentPiece->Flag();
    // True makes Update place the runner by its own height, shifted by the path's rise; false
    // leaves it exactly on the path point's height.
    return (!flagged && !FallCheckSuppressed && !IsFixedSpeed) || IsJumping || !SnapsToGround;
}

bool PlayerCharacter::IsOnFlaggedPiece() const
{
    return CurrentPiece != nullptr && CurrentPiece->Flag();
}

void PlayerCharacter::Update()
{
    if (IsWaitingToStart || IsDead || (run != nullptr && run->get_paused()) || Time::get_timeScale() == 0.0f)
        return;
    const float dt = Time::get_deltaTime();
    const Ref<OrvexEngine::Transform>& own = get_CachedTransform();

    if (PendingStumble && !HasProtection)
        Stumble(0.0f, false);
    if (jumpBuffered)
    {
        jumpDelay -= dt;
        if (jumpDelay <= 0.0f)
            Jump(0.0f);
    }
    RunTime += dt;
    UpdateTimedStates(dt);

    const float g = IsGrounded ? gravity : 2.0f * gravity;
    if (pushPending)
    {
        Velocity = Velocity + Push * dt;
        const float limit = raisedLimit ? kRaisedSpeedLimit : kSpeedLimit;
        if (Velocity.get_sqrMagnitude() > limit * limit)
            Velocity = Velocity.get_normalized() * limit;
        ClearPush();
    }
    // A stopped runner gets a fifth of the pull, and an arc jump gets none because its height
    // comes from the cosine below.
    if (IsStopped)
        verticalSpeed += g * dt / 5.0f;
    else if (!arcJump)
        verticalSpeed += g * dt;

    LastPosition = own->get_position();
    height = LastPosition.y;
    if (IsJumping || !(SnapsToGround && IsGrounded))
    {
        // The arc rises from 0 to 2 units at half a second and is back at 0 after one second.
        // PathPoint.y is still the last frame's here; the path's change is added to the target
        // later.
        height = arcJump ? PathPoint.y + (1.0f - Mathf::Cos(kTwoPi * Mathf::Clamp01(jumpTime)))
                         : LastPosition.y + verticalSpeed * dt;
    }

    if (CurrentPiece == nullptr && run != nullptr)
        SetCurrentPiece(run->get_startPiece());
    // Saved before FollowPath overwrites PathPoint; the difference is the path's rise in this
    // frame.
    const float previousPathY = PathPoint.y;
    if (CurrentPiece != nullptr)
    {
        FollowPath(previousPathY, dt);
        if (turnTowardPath)
        {
            if (Direction.get_sqrMagnitude() > Mathf::Epsilon)
            {
                const OrvexEngine::Quaternion facing = OrvexEngine::Quaternion::LookRotation(Direction);
                own->set_rotation(OrvexEngine::Quaternion::Slerp(own->get_rotation(), facing, 15.0f * dt));
                // Spreads the same speed over the new direction, raised to the minimum speed if it
                // was below it.
                SetSpeed(Velocity.get_magnitude());
            }
            else
            {
                RunnerLog().Warning("PlayerCharacter: degenerate path direction, facing kept");
            }
        }
    }

    Vector3 target = PathPoint;
    // With height 2 and a path that rose from 0 to 0.5, the target is at 2.5, so a jump keeps its
    // clearance on a slope.
    if (UsesPathHeight())
        target.y = height + (PathPoint.y - previousPathY);
    if (IsStopped)
    {
        target.x = LastPosition.x;
        target.z = LastPosition.z;
    }
    if (!IsFinite(target))
    {
        // A position that is not a number would lose the runner for good:
        // report it and keep the last one.
        RunnerLog().Error("PlayerCharacter: target position is not a number " + Describe(target));
        target = LastPosition;
    }
    // Stored before the sidestep is added, so LateralInput stays an offset from the path and does
    // not build up from frame to frame.
    PathPoint.x = target.x;
    PathPoint.z = target.z;

    const bool wasGrounded = IsGrounded;
    bool landed = false;
    if (SnapsToGround)
    {
        // A falling runner is caught up to 6 units below the path: with the path at 0, a height of
        // -3 lands and -7 falls on. An arc jump lands by its time, not its height.
        const bool lands = IsFalling ? (height >= PathPoint.y - kLandingDepth && height <= PathPoint.y)
                                     : ((height <= PathPoint.y && !arcJump) || (arcJump && IsJumping && jumpTime >= 1.0f));
        if (lands)
        {
            Land(landed);
            target.x = IsStopped ? LastPosition.x : PathPoint.x;
            target.z = IsStopped ? LastPosition.z : PathPoint.z;
            target.y = PathPoint.y;
            height = PathPoint.y;
        }
    }
    else
    {
        IsGrounded = false;
    }

    // For a direction of +z the cross product is +x, so an input of 1 shifts the runner 0.85 units
    // that way.
    if (!IsFalling && !IsFixedSpeed && !IsStopped)
        target = target + Vector3::Cross(Vector3::up, Direction.get_normalized()) * (LateralInput * kLateralFactor);
    own->set_position(target);
    targetPosition = target;
    if (IsFixedSpeed)
        SteerInSection(SteeringInput::LastSteer(), dt);
    // The tunnel fog goes first: UpdateWhiteOut waits while that fog is fading, and can carry on
    // in the same frame once it is done.
    UpdateTunnelFog(dt);
    UpdateWhiteOut(dt);

    if (IsJumping || (CurrentPiece != nullptr &&
                      (CurrentPiece->HasTrait(kTraitSpecialZone) || CurrentPiece->IsLevelFacing())))
    {
        const Vector3 forward = own->get_forward();
        own->LookAt(target + Vector3(forward.x, 0.0f, forward.z), own->get_up());
    }
    if (IsJumping)
        jumpTime += dt;

    if (height < PathPoint.y && !FallCheckSuppressed && !IsFixedSpeed && !IsBoosted)
    {
        if (!IsFalling)
        {
            // The timer starts anew with each fall, so short drops do not add up to the half
            // second that kills.
            fallTimer = 0.0f;
            IsFalling = true;
            if (run != nullptr)
                run->HideControls();
        }
        else
        {
            fallTimer += dt;
        }
    }
    else
    {
        IsFalling = false;
    }
    if (IsJumping)
        rising = height > LastPosition.y;

    if (IsSliding)
    {
        slideTime += dt;
        if (slideTime > slideDuration)
            EndSlide();
    }
    // Land also runs on frames when the runner already stood on the ground; wasGrounded keeps
    // those from restarting the run clip.
    if (landed && !wasGrounded && !IsStumbling && !IsSliding && !IsOnFlaggedPiece() && !FallCheckSuppressed &&
        !IsFixedSpeed && !IsBoosted && !IsStopped && !IsProtectedWithoutEndPhase())
        PlayAnimationGroup(0, false, true, 0.05f, false, OrvexEngine::PlayMode::SameLayerOnly);

    if (IsStumbling)
    {
        stumbleTime += dt;
        if (stumbleTime > stumbleDuration)
            IsStumbling = false;
    }
    TimeSinceStumble += dt;

    // This may repeat on following frames until IsDead is set; Die drops the repeats while a death
    // is pending.
    if (IsFalling && fallTimer > kFallDeathTime)
        Die(0, 0.0f);
    if (Time::get_frameCount() % 60 == 0)
        UpdateRunAnimationSpeed(0);
}

void PlayerCharacter::Land(bool& landedThisFrame)
{
    if (IsJumping)
    {
        IsJumping = false;
        jumpTime = 0.0f;
        if (!IsStopped && !(IsBoosted || boostEnding) && !IsProtectedWithoutEndPhase())
            PlayAnimationGroup(0, false, true, 0.15f, true, OrvexEngine::PlayMode::AllLayers);
        if (!arcJump)
            PlaySoundId(SoundSet.landing);
        arcJump = false;
    }
    // Update adds gravity on the ground too, so without this reset the speed would pile up and be
    // released at the next drop.
    verticalSpeed = 0.0f;
    IsGrounded = true;
    landedThisFrame = true;
}

const std::vector<Vector3>& PlayerCharacter::ActivePoints() const
{
    return CurrentPiece->UsesAlternatePath() ? CurrentPiece->AlternatePoints() : CurrentPiece->PathPoints();
}

bool PlayerCharacter::MoveToNextPiece()
{
    // Turn requests belong to the piece being left, and are dropped even when no piece follows.
    TurnLeftRequested = TurnRightRequested = false;
    RunnerTrackPiece* next = CurrentPiece->UsesAlternatePath() && CurrentPiece->Branch() != nullptr
                                 ? CurrentPiece->Branch()
                                 : CurrentPiece->Next();
    if (next == nullptr)
    {
        // The track ends here (its extension has already warned): the runner
        // waits at the last point rather than losing its piece, which would
        // put it back on the run's start piece.
        PathNodeIndex = Mathf::Max(static_cast<int32_t>(ActivePoints().size()) - 2, 0);
        return false;
    }
    SetCurrentPiece(next);
    PathNodeIndex = 0;
    return true;
}

// The segment at PathNodeIndex of the current piece, moving on to the next
// piece past the list's end and skipping zero-length segments (their
// direction is undefined). False when the track ends.
bool PlayerCharacter::NextSegment(const std::vector<Vector3>*& points, Vector3& a, Vector3& d, float& length)
{
    // The limit ends the search if the track holds nothing but zero-length segments or loops back
    // on itself.
    for (int guard = 0; guard < 4096 && CurrentPiece != nullptr; ++guard)
    {
        points = &ActivePoints();
        if (points->size() < 2)
        {
            RunnerLog().Warning("PlayerCharacter: piece " + CurrentPiece->Name() + " (" + std::to_string(CurrentPiece->Id()) +
                          ") has fewer than 2 path points");
            CurrentPiece->RebuildPath();
            points = &ActivePoints();
            if (points->size() < 2)
                return false;
        }
        // Segment i needs points i and i + 1, so a list of 5 points has segments 0 to 3.
        if (PathNodeIndex < 0 || static_cast<size_t>(PathNodeIndex) + 1 >= points->size())
        {
            if (PathNodeIndex < 0)
                RunnerLog().Error("PlayerCharacter: piece " + CurrentPiece->Name() + " (" + std::to_string(CurrentPiece->Id()) +
                            ") has no path node " + std::to_string(PathNodeIndex));
            if (!MoveToNextPiece())
                return false;
            continue;
        }
        a = (*points)[static_cast<size_t>(PathNodeIndex)];
        const Vector3 b = (*points)[static_cast<size_t>(PathNodeIndex) + 1];
        length = (b - a).get_magnitude();
        if (length > 0.0f && std::isfinite(length))
        {
            d = (b - a) / length;
            return true;
        }
        ++PathNodeIndex;
    }
    return false;
}

void PlayerCharacter::FollowPath(float previousPathY, float dt)
{
    if (run != nullptr)
    {
        const float distance = CurrentPiece->IsActionBlocking() ? specialLookAhead : lookAhead;
        ExtendTrack(CurrentPiece, distance, run->get_detailCountA(), run->get_detailCountB(), 0, 0);
    }
    const std::vector<Vector3>* points = nullptr;
    Vector3 a;
    Vector3 d;
    float length = 0.0f;
    // Direction and PathPoint are written at the very end, so a return here or in the loop keeps
    // their last values.
    if (!NextSegment(points, a, d, length))
        return;

    const float step = dt * Velocity.get_magnitude();
    Vector3 s = get_CachedTransform()->get_position();
    // Measuring from the path's height keeps a jump or fall from changing the progress along a
    // sloped segment.
    s.y = previousPathY;
    // On a turn piece the runner does not face along the path by itself, unless boosted or
    // protected.
    turnTowardPath = !IsFalling && (!CurrentPiece->IsTurnPiece() || IsBoosted || HasProtection);
    s = s + Direction * step;
    float t = Vector3::Dot(s - a, d);
    while (t > length)
    {
        ++PathNodeIndex;
        if (static_cast<size_t>(PathNodeIndex) + 1 >= points->size() && !MoveToNextPiece())
        {
            t = length;
            break;
        }
        CurrentPiece->SetReachedNode(PathNodeIndex);
        if (!NextSegment(points, a, d, length))
            return;
        t = Vector3::Dot(s - a, d);
        if (heldAtJunction)
        {
            // Walking on would reach the same junction again; this frame the
            // runner stays on the approach's line, past its end. Far enough
            // past it, where no junction has road, it falls.
            heldAtJunction = false;
            // On an approach segment of length 4 this happens beyond 7. Update then stops landing
            // the runner, so gravity takes it below the path.
            if (t > length + kJunctionOverrun)
                SnapsToGround = false;
            break;
        }
    }
    Direction = d;
    PathPoint = a + d * t;
}
} // namespace Game
