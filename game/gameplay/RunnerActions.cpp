/*
 * Turns jump, slide, turn and stumble requests into runner state, sounds and animation groups.
 * Each action first tests the flags that the others set, so a slide cannot start in a jump, while
 * a jump ends a running slide. Turning takes two steps: TurnLeft and TurnRight only record the
 * request and play the animation, and ApplyTurnRequest later turns the runner at the junction node
 * and clears the request.
 */
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunnerState.h"

#include "game/data/StatTracker.h"
#include "game/gameplay/CameraRig.h"
#include "game/services/GameAudio.h"
#include "game/track/PieceTraits.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::PlayMode;
using OrvexEngine::Vector3;

// Cap on the speed-based slide duration; a long slide takes kLongSlide instead and ignores the
// cap.
constexpr float kMaximumSlide = 0.75f;
constexpr float kLongSlide = 15.0f;
// While either group plays, jumps, slides, turn animations and stumbles are refused.
constexpr int kBlockingGroupA = 17;
constexpr int kBlockingGroupB = 31;
} // namespace

void PlayerCharacter::PlaySoundId(int32_t id)
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlaySound(id, 1.0f, 1.0f);
}

bool PlayerCharacter::AnimationBlocksActions()
{
    // IsGroupPlaying looks at a group's first clip only, which is enough here because both groups
    // have a single clip.
    return IsGroupPlaying(kBlockingGroupA) || IsGroupPlaying(kBlockingGroupB);
}

bool PlayerCharacter::Jump(float delay)
{
    // A boost or a slide does not refuse a jump, unlike the other states tested here.
    if (IsStopped || CurrentPiece == nullptr || CurrentPiece->Id() == 70 || IsJumping || IsStumbling || IsFalling ||
        IsFixedSpeed || AnimationBlocksActions() || jumpBlocked)
        return false;
    // Done before the delay is looked at, so a buffered jump ends the slide at once too.
    if (IsSliding)
        EndSlide();
    if (delay > 0.0f)
    {
        // A delayed jump is only noted: IsJumping stays false and no sound or clip starts, yet the
        // caller gets true. A later call with no delay makes the jump and clears the buffer.
        jumpBuffered = true;
        jumpDelay = delay;
        return true;
    }
    // Once the boost is in its end phase the jump counts as an ordinary one again.
    arcJump = IsBoosted && !boostEnding;
    jumpTime = 0.0f;
    PlaySoundId(SoundSet.jump);
    // The take-off speed follows the running speed within the two limits, so a slow runner still
    // clears the minimum and a fast one does not fly off.
    verticalSpeed = Mathf::Clamp(Velocity.get_magnitude(), jumpSpeedMinimum, jumpSpeedMaximum);
    jumpBuffered = false;
    IsJumping = true;
    IsSliding = false;
    if (IsProtectedWithoutEndPhase())
    {
        // The protected jump clip plays at once and the protection clip is queued behind it. An
        // arc jump without protection starts no clip here.
        PlayAnimationGroup(29, false, true, 0.2f, true, PlayMode::AllLayers);
        PlayAnimationGroup(27, true, true, 0.2f, false, PlayMode::AllLayers);
    }
    else if (!arcJump)
    {
        PlayAnimationGroup(1, false, false, 0.0f, true, PlayMode::AllLayers);
    }
    return true;
}

bool PlayerCharacter::Slide(bool longSlide)
{
    // Stricter than Jump: a boost or protection also refuses a slide, and a jump must have landed
    // first.
    if (IsStopped || AnimationBlocksActions() || IsSliding || IsFalling || IsJumping || IsOnFlaggedPiece() ||
        FallCheckSuppressed || IsFixedSpeed || CurrentPiece == nullptr || CurrentPiece->Id() == 70 || IsBoosted ||
        IsProtectedWithoutEndPhase())
        return false;
    IsSliding = true;
    slideTime = 0.0f;
    // Faster runners slide longer, up to the cap. If slideTimePerSpeed were 0.03, speed 20 would
    // give 0.6 and speed 30 would give 0.9, cut to 0.75.
    slideDuration = longSlide ? kLongSlide : Mathf::Min(Velocity.get_magnitude() * slideTimePerSpeed, kMaximumSlide);
    PlaySoundId(SoundSet.slide);
    // The start clip plays now and the loop waits in the queue behind it.
    PlayAnimationGroup(2, false, true, 0.2f, true, PlayMode::AllLayers);
    PlayAnimationGroup(3, true, true, 0.2f, false, PlayMode::AllLayers);
    return true;
}

void PlayerCharacter::EndSlide()
{
    IsSliding = false;
    // The run clip comes back only if no other state owns the animation; otherwise it would cut
    // off the boost, protection or stop clip.
    if (!((IsBoosted && !boostEnding) || IsFixedSpeed || IsStopped || IsProtectedWithoutEndPhase()))
        PlayAnimationGroup(0, false, true, 0.2f, true, PlayMode::AllLayers);
}

bool PlayerCharacter::TurnAnimationAllowed() const
{
    // After a turn on this piece, a further turn animation makes sense only if the next piece is a
    // turn as well.
    if (HasTurnedOnPiece)
    {
        RunnerTrackPiece* next = CurrentPiece != nullptr ? CurrentPiece->Next() : nullptr;
        if (next == nullptr || !next->IsTurnPiece())
            return false;
    }
    if (run != nullptr && run->get_tutorial())
        return false;
    if (CurrentPiece == nullptr || CurrentPiece->IsActionBlocking())
        return false;
    return !(IsSliding || IsJumping || IsFixedSpeed || IsStopped || IsBoosted || IsProtectedWithoutEndPhase());
}

void PlayerCharacter::TurnLeft()
{
    // The request is recorded before the animation test, so a refused animation does not lose the
    // turn. Setting one side clears the other: the latest input wins.
    TurnLeftRequested = true;
    TurnRightRequested = false;
    if (!TurnAnimationAllowed() || AnimationBlocksActions())
        return;
    PlayTurnGroup(12);
    PlaySoundId(SoundSet.leftTurn);
}

void PlayerCharacter::TurnRight()
{
    TurnLeftRequested = false;
    TurnRightRequested = true;
    if (!TurnAnimationAllowed() || AnimationBlocksActions())
        return;
    PlayTurnGroup(13);
    PlaySoundId(SoundSet.rightTurn);
}

void PlayerCharacter::PlayTurnGroup(int group)
{
    // The turn clip fades in now and the run clip is queued to follow it.
    PlayAnimationGroup(group, false, true, 0.2f, true, PlayMode::AllLayers);
    PlayAnimationGroup(0, true, false, 0.0f, false, PlayMode::AllLayers);
}

// Decides for the animation-only calls below, which leave the turn request and the sound alone. In
// the tutorial the current or the next piece must turn the asked way.
bool PlayerCharacter::RequestAnimationAllowed(bool left)
{
    RunnerTrackPiece* next = CurrentPiece != nullptr ? CurrentPiece->Next() : nullptr;
    const auto turnsThatWay = [left](RunnerTrackPiece* piece)
    { return piece != nullptr && (left ? piece->IsLeftTurn() : piece->IsRightTurn()); };
    if (run != nullptr && run->get_tutorial() && !turnsThatWay(CurrentPiece) && !turnsThatWay(next))
        return false;
    if (HasTurnedOnPiece && (next == nullptr || !next->IsTurnPiece()))
        return false;
    if ((left && jumpBlocked) || CurrentPiece == nullptr || CurrentPiece->IsActionBlocking() || CurrentPiece->IsTurnPiece())
        return false;
    if (IsStopped || IsJumping || IsSliding || IsFixedSpeed || IsBoosted || IsProtectedWithoutEndPhase())
        return false;
    return !AnimationBlocksActions();
}

void PlayerCharacter::PlayTurnLeftAnimation()
{
    if (RequestAnimationAllowed(true))
        PlayTurnGroup(12);
}

void PlayerCharacter::PlayTurnRightAnimation()
{
    if (RequestAnimationAllowed(false))
        PlayTurnGroup(13);
}

// Turns the runner to face from a to b without changing its speed: with a at the origin, b at (0,
// 0, 4) and speed 12, the velocity becomes (0, 0, 12). The points must differ, or there is no
// direction to take.
void PlayerCharacter::FaceAlong(Vector3 a, Vector3 b)
{
    const Vector3 forward = (b - a).get_normalized();
    get_transform()->set_forward(forward);
    Direction = get_transform()->get_forward();
    Velocity = Direction * Velocity.get_magnitude();
    ClearPush();
}

// Turns the runner along the piece's path without any request, preferring the alternate path when
// the piece has one.
void PlayerCharacter::TakeBranch()
{
    if (CurrentPiece == nullptr)
        return;
    const auto& alternate = CurrentPiece->AlternatePoints();
    if (!alternate.empty())
        CurrentPiece->SetUsesAlternatePath(true);
    const auto& points = alternate.empty() ? CurrentPiece->PathPoints() : alternate;
    // The node index can be -1, since ApplyTurnRequest may set it to index - 1, so it is raised to
    // 0 before the cast to an unsigned type. At the last node there is no next point and the
    // heading stays.
    const size_t index = static_cast<size_t>(Mathf::Max(PathNodeIndex, 0));
    if (index + 1 < points.size())
        FaceAlong(points[index], points[index + 1]);
}

void PlayerCharacter::ApplyTurnRequest(RunnerTrackPiece* piece, int index)
{
    if (IsFalling || !SnapsToGround || piece == nullptr)
        return;
    if (!TurnLeftRequested && !TurnRightRequested)
    {
        if (!turnTowardPath)
        {
            // Runner and piece must step back together to keep their node indices equal: a
            // junction at node 5 puts both on node 4. The flag records that the runner is held
            // there.
            PathNodeIndex = index - 1;
            piece->SetNode(index - 1);
            heldAtJunction = true;
        }
        return;
    }
    const std::vector<Vector3>* points = nullptr;
    // Left follows the main path. Right follows the alternate path if the piece has one, and the
    // main path otherwise.
    if (TurnLeftRequested)
    {
        if (CurrentPiece != nullptr)
            points = &CurrentPiece->PathPoints();
    }
    else if (!piece->AlternatePoints().empty())
    {
        piece->SetUsesAlternatePath(true);
        points = &piece->AlternatePoints();
    }
    else
    {
        points = &piece->PathPoints();
    }
    // The heading comes from the runner's own node, not from the index passed in. Without a
    // following point the method leaves here and the request stays pending.
    const size_t at = static_cast<size_t>(Mathf::Max(PathNodeIndex, 0));
    if (points == nullptr || at + 1 >= points->size())
        return;
    FaceAlong((*points)[at], (*points)[at + 1]);
    // Cleared only after the turn is made, so that one request turns the runner once.
    TurnLeftRequested = TurnRightRequested = false;
    HasTurnedOnPiece = true;
    if (!(IsJumping || IsStopped || IsBoosted || IsProtectedWithoutEndPhase()))
        PlayAnimationGroup(0, false, false, 0.0f, true, PlayMode::AllLayers);
}

// Works through the cases that refuse or absorb a stumble, then decides between being caught and a
// plain stumble that costs speed. The order matters, because some of the tests use up a
// protection.
void PlayerCharacter::Stumble(float /*unused*/, bool keepLoop)
{
    const bool tutorial = run != nullptr && run->get_tutorial();
    const bool blocking = CurrentPiece != nullptr && CurrentPiece->IsActionBlocking();
    if (IsStopped || blocking || tutorial || AnimationBlocksActions())
        return;
    PendingStumble = false;
    // Tested before the guard, so a stumble absorbed by the loop effect does not spend the guard.
    if (HasLoopEffect && !keepLoop)
        return;
    HasHitShield = false;
    // The guard absorbs a single stumble and is then gone.
    if (guardAbsorbsStumble)
    {
        guardAbsorbsStumble = false;
        return;
    }
    RunnerTrackPiece* next = CurrentPiece != nullptr ? CurrentPiece->Next() : nullptr;
    // With a window of 5, a stumble 3 after the last one means being caught. If the next piece is
    // a special zone, the runner only stumbles again.
    if (stumbleWindow > TimeSinceStumble && !(next != nullptr && next->HasTrait(kTraitSpecialZone)))
    {
        // The chaser catches the runner on a second stumble.
        if (const Ref<Chaser> chaser = Chaser::get_Instance(); !chaser.IsNull())
            chaser->catching = true;
        if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
            audio->PlaySound(SoundSet.caught, 1.0f, 0.85f);
        return;
    }
    if (IsFalling)
        return;
    if (const Ref<CameraRig> rig = CameraRig::get_Instance(); !rig.IsNull())
        rig->Shake(0.15f, 1.0f, 1.0f, 0.0f);
    // Only the first stumble stores the run's distance and is counted on the run.
    if (!firstStumbleRecorded && run != nullptr)
    {
        firstStumbleRecorded = true;
        StatTracker::SetStat(43, run->get_distance());
        run->AddStumble();
    }
    // Costs 7.5 percent of the speed: 20 becomes 18.5.
    SetSpeed(Velocity.get_magnitude() * 0.925f);
    IsStumbling = true;
    stumbleTime = 0.0f;
    stumbleDuration = 0.5f;
    if (!HasProtection && run != nullptr)
        run->EndPowerUp();
    // Restarts the time that the stumble window above is compared with.
    TimeSinceStumble = 0.0f;
    if (!(IsStopped || IsFixedSpeed || protectionShown))
    {
        PlayAnimationGroup(11, false, false, 0.0f, true, PlayMode::AllLayers);
        PlayAnimationGroup(0, true, true, 0.2f, false, PlayMode::AllLayers);
    }
}
} // namespace Game
