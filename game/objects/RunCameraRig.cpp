/*
 * Works out the run camera's position and rotation from the runner, the current piece and the run
 * time. LateTick drives it all: it moves from idle to following, then drives straight on, rides a
 * rail or follows the orbit, and adds any shake last. Rail and follow both pass through
 * SmoothOrbit, which has PlaceLookTarget and UpdateAngles refresh the target values before it
 * eases toward them. Those targets are rebuilt from the default or fixed settings each time, so
 * the layout offset added to them does not pile up from frame to frame.
 */
#include "game/objects/RunCameraRig.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/PathNode.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Gizmos.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

#include <limits>
#include <unordered_set>

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Quaternion;
using OrvexEngine::Time;
using OrvexEngine::Vector3;

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kPi = 3.14159265358979f;
constexpr float kDriveBraking = 35.0f;
constexpr float kStopDrivingDelay = 0.1f;
// Stands in for a frame time of zero, so the orbit keeps easing while game time stands still.
constexpr float kStillFrameTime = 0.02f;
constexpr float kBoostedIntroRate = 0.35f;
// Progress per second: at 0.21 the sweep is complete after about 4.8 seconds, inside the five of
// the intro; at the boosted 0.35 it takes about 2.9.
constexpr float kIntroRate = 0.21f;
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
// Both ends of the sweep are offsets from IntroStart along the world's axes, not the runner's.
const Vector3 kIntroFrom(3.0f, 3.0f, -13.0f);
const Vector3 kIntroTo(29.0f, 9.0f, -9.0f);

brisol::ClassStatic<Ref<RunCameraRig>> s_Instance;

// Brings an angle into the range from -180 up to but not including 180: 270 becomes 450, repeats
// to 90 and ends as -90.
float Wrap(float angle)
{
    return Mathf::Repeat(angle + 180.0f, 360.0f) - 180.0f;
}

Vector3 OffsetAt(const Ref<brisol::ArrayOf<Vector3>>& offsets, int32_t index)
{
    // A layout may list fewer offsets than waypoints; those without one count as no offset.
    if (offsets.IsNull() || index < 0 || static_cast<size_t>(index) >= offsets->GetLength())
        return Vector3::zero;
    return offsets->At<Vector3>(static_cast<size_t>(index));
}

Vector3 ModelPosition(PlayerCharacter& runner)
{
    if (IsPresent(runner.characterModel))
        return runner.characterModel->get_transform()->get_position();
    return runner.get_CachedTransform()->get_position();
}
} // namespace

BRISOL_REGISTER(RunCameraRig, "Bilm", "Game")
void RunCameraRig::Bind(brisol::ClassBuilder<RunCameraRig>& c)
{
    c.Field("DefaultHeight", &RunCameraRig::DefaultHeight);
    c.Field("DefaultBackDistance", &RunCameraRig::DefaultBackDistance);
    c.Field("DefaultTargetHeight", &RunCameraRig::DefaultTargetHeight);
    c.Field("DefaultPitchBase", &RunCameraRig::DefaultPitchBase);
    c.Field("FixedTargetHeight", &RunCameraRig::FixedTargetHeight);
    c.Field("FixedPitchBase", &RunCameraRig::FixedPitchBase);
    c.Field("FixedBackDistance", &RunCameraRig::FixedBackDistance);
    c.Field("FixedHeight", &RunCameraRig::FixedHeight);
    c.Field("FixedSideOffset", &RunCameraRig::FixedSideOffset);
    c.Field("FixedDistanceSpeed", &RunCameraRig::FixedDistanceSpeed);
    c.Method<&RunCameraRig::StopDrivingAfterDelay>("StopDrivingAfterDelay");
    c.Method<&RunCameraRig::EndFollow>("EndFollow");
}

Ref<RunCameraRig> RunCameraRig::get_Instance()
{
    return *s_Instance;
}

GameLogger& RunCameraRig::Logger()
{
    static GameLogger logger("RunCameraRig");
    return logger;
}

void RunCameraRig::Start()
{
    Logger();
    SetInstance(Ref<CameraRig>(this));
    s_Instance = Ref<RunCameraRig>(this);
    State = kIdle;
    // Ticking at once lets a run that has already started be followed from this frame. State has
    // to be idle first, since only idle changes to following.
    LateTick();
}

void RunCameraRig::ResetForRun()
{
    pivotHeight = DefaultTargetHeight;
    height = DefaultHeight;
    backDistance = DefaultBackDistance;
    shaking = shakePending = false;
    shakeElapsed = shakeDecay = shakeAmplitude = shakeDuration = 0.0f;
    shakeFrequency = 1.0f;
    IntroProgress = 0.0f;
    Driving = false;
    // Refreshes the targets only while following with a runner and pivot present; otherwise the
    // lines below copy the targets last computed. Copying them straight over skips the easing, so
    // the camera does not glide in from its earlier orbit.
    PlaceLookTarget();
    distance = targetDistance;
    pitch = targetPitch;
    yaw = targetYaw;
    sideOffset = 0.0f;
}

void RunCameraRig::ApplyPreset()
{
    SetInstance(Ref<CameraRig>(this));
    pivotHeight = 2.1f;
    height = 2.0f;
    backDistance = 2.46f;
    sideOffset = 0.0f;
}

void RunCameraRig::StartDriving()
{
    Driving = true;
    // The speed is taken once, here; later changes in the runner's velocity do not affect the
    // drive.
    DriveSpeed = IsPresent(target) ? target->Velocity.get_magnitude() : 0.0f;
}

void RunCameraRig::StopDrivingSoon()
{
    StartCoroutine(StopDrivingAfterDelay());
}

Ref<brisol::IEnumerator> RunCameraRig::StopDrivingAfterDelay()
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kStopDrivingDelay);
    Driving = false;
}

void RunCameraRig::EndFollow()
{
    // The flag has to go down along with the state, or the next LateTick would find a started run
    // with the flag set and begin following again.
    if (const Ref<GameController> controller = GameController::get_Instance(); IsPresent(controller))
        controller->cameraFollowFlag = false;
    State = kIdle;
}

void RunCameraRig::OnDrawGizmos()
{
    if (!IsPresent(pivot))
        return;
    OrvexEngine::Gizmos::set_color(OrvexEngine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    OrvexEngine::Gizmos::DrawWireSphere(pivot->get_position(), 0.5f);
    OrvexEngine::Gizmos::DrawLine(get_Transform()->get_position(), pivot->get_position());
}

void RunCameraRig::LateTick()
{
    SetInstance(Ref<CameraRig>(this));
    // The controller switches the rig to following when it starts a run
    // with its camera follow set; ending the follow clears that flag.
    if (State == kIdle)
    {
        const Ref<GameController> controller = GameController::get_Instance();
        if (IsPresent(controller) && controller->get_IsRunStarted() && controller->cameraFollowFlag)
            State = kFollowing;
    }
    if (!IsPresent(target) || State != kFollowing)
        return;
    const Ref<OrvexEngine::Transform>& camera = get_Transform();
    const float dt = Time::get_deltaTime();
    // Driving is tested before the runner's death, so a drive under way carries on along the
    // camera's own forward direction. Braking takes 35 off the speed each second: from 20 it would
    // stop after about 0.57 seconds.
    if (Driving)
    {
        DriveSpeed = Mathf::MoveTowards(DriveSpeed, 0.0f, dt * kDriveBraking);
        camera->set_position(camera->get_position() + camera->get_forward().get_normalized() * (DriveSpeed * dt));
    }
    else if (!target->IsDead)
    {
        // On a rail the orbit keeps smoothing toward the runner's heading, so
        // the follow that takes over where the rail ends starts from where
        // the rail put the camera instead of the orbit it had before it.
        if (RideRail())
            SmoothOrbit();
        else
            Follow();
        // The rail and the follow write the camera's position outright, so a shake applied before
        // them could be overwritten.
        if (shaking)
            ApplyShake();
    }
    // Taken after the shake, so it holds the position the frame ends with.
    lastPosition = camera->get_position();
}

bool RunCameraRig::RideRail()
{
    const Ref<TrackPiece> piece = target->get_CurrentPiece();
    if (!IsPresent(piece) || !IsPresent(piece->Layout) || !IsPresent(piece->Layout->CameraRailStart))
        return false;
    const Ref<PieceLayout>& layout = piece->Layout;
    const Ref<PieceLayout::TransformList>& waypoints = layout->Waypoints;
    if (waypoints.IsNull() || waypoints->get_Count() == 0 || !IsPresent(waypoints->get_Item(0)) ||
        !IsPresent(waypoints->get_Item(waypoints->get_Count() - 1)))
        return false;
    const Vector3 runner = target->get_CachedTransform()->get_position();
    // Progress is judged from straight-line distances to the first and last waypoints, not from
    // length along the path. A runner 30 from the first and 10 from the last is at 0.75.
    const float d0 = Vector3::Distance(waypoints->get_Item(0)->get_position(), runner);
    const float dN = Vector3::Distance(waypoints->get_Item(waypoints->get_Count() - 1)->get_position(), runner);
    // A runner on both ends at once (a one-point path) stands at the start.
    float f = d0 + dN > 0.0f ? d0 / (d0 + dN) : 0.0f;
    // Counted once around a looped chain.
    int32_t n = 0;
    // Starts with the first node already seen, so n counts the nodes after it, which is the number
    // of segments ridden. Meeting a node again ends the count, and a loop's closing segment is
    // therefore left out. The raw pointers serve only to tell nodes apart.
    std::unordered_set<const PathNode*> seen{layout->CameraRailStart.Get()};
    for (Ref<PathNode> node = layout->CameraRailStart->Next; IsPresent(node) && seen.insert(node.Get()).second;
         node = node->Next)
        ++n;
    // Turns the share into segments: 0.75 of a rail with four segments is 3.0. The whole part is
    // walked off node by node below, and the remainder is the place on the segment reached.
    f *= static_cast<float>(n);
    // The walk stops on the last segment: at the last waypoint f = n is its
    // end, not a segment after the last node.
    Ref<PathNode> node = layout->CameraRailStart;
    // Staying below n also keeps each step on a node that the count above found present.
    for (int32_t segment = 0; f >= 1.0f && segment + 1 < n; ++segment)
    {
        node = node->Next;
        f -= 1.0f;
    }
    const Ref<OrvexEngine::Transform>& camera = get_Transform();
    // With no node after the start still there the rail is its start alone:
    // a destroyed next node has no position to curve towards.
    camera->set_position(n == 0 ? PathNode::GetPosition(node) : PathNode::GetPoint(node, Mathf::Min(f, 1.0f)));
    camera->LookAt(runner);
    return true;
}

void RunCameraRig::SmoothOrbit()
{
    const float dt = Time::get_deltaTime();
    const float smoothing = dt == 0.0f ? kStillFrameTime : dt;
    // Must come first: it sets the target distance and pitch used below.
    PlaceLookTarget();
    // With a speed of 3 and a frame of 0.02 seconds, 6 percent of the remaining gap closes in this
    // step.
    distance = Mathf::Lerp(distance, targetDistance, smoothing * distanceSpeed);
    // The offset points straight back, unrotated, because the yaw below is measured from it. It is
    // turned by pitch and yaw only at the end.
    offset = Vector3(0.0f, 0.0f, -distance);
    // Before the start the yaw is held, whichever way the runner faces.
    if (!target->IsWaitingToStart)
    {
        const Vector3 back = -target->get_CachedTransform()->get_forward();
        targetYaw = Wrap(SignedAngle(offset.get_normalized(), back, Vector3::up));
        yaw = Wrap(Mathf::LerpAngle(yaw, targetYaw, smoothing * yawSpeed));
    }
    pitch = Mathf::LerpAngle(pitch, targetPitch, smoothing * pitchSpeed);
    offset = Quaternion::Euler(pitch, yaw, 0.0f) * offset;
}

void RunCameraRig::Follow()
{
    const Ref<OrvexEngine::Transform>& camera = get_Transform();
    const float dt = Time::get_deltaTime();
    // Runs during the intro as well, since the sweep blends toward the pivot plus this offset.
    SmoothOrbit();
    IntroRunning = false;
    const Ref<GameController> controller = GameController::get_Instance();
    const float runTime = IsPresent(controller) ? controller->get_RunTime() : 0.0f;
    // The rig starts following in the frame the run starts, whose run time
    // may have begun already: without a frame before the run the sweep
    // still starts where the camera stands, not at the world's origin.
    if (!IntroStarted && runTime < kIntroSeconds)
        IntroStart = camera->get_position();
    // With the run clock still at zero the camera waits where it stands; from then until five
    // seconds it sweeps, and afterwards it sits directly on the orbit.
    if (runTime < kIntroSeconds && runTime > kSmallestFloat)
    {
        SweepIntro(dt);
        IntroStarted = true;
        IntroRunning = true;
    }
    else if (runTime < kIntroSeconds)
        IntroRunning = true;
    else if (IsPresent(pivot))
    {
        camera->set_position(pivot->get_position() + offset);
        camera->LookAt(pivot->get_position());
        // Made ready so that another intro would sweep from its beginning.
        IntroProgress = 0.0f;
    }
}

void RunCameraRig::SweepIntro(float dt)
{
    if (!IsPresent(pivot))
        return;
    const Ref<OrvexEngine::Transform>& camera = get_Transform();
    // Read before the progress moves and before Follow raises IntroStarted. The very first sweep
    // therefore only eases its rotation, while a later one starting from zero progress turns to
    // the pivot at once.
    const bool look = IntroProgress <= 0.0f && IntroStarted;
    const float rate = target->IsBoosted ? kBoostedIntroRate : kIntroRate;
    const float t = IntroProgress = Mathf::MoveTowards(IntroProgress, 1.0f, dt * rate);
    const Vector3 sweep = Vector3::Lerp(kIntroFrom, kIntroTo, t * t) + IntroStart;
    // A cosine ease: t of 0, 0.5 and 1 gives k of 0, 0.5 and 1, with a gentle start and end.
    const float k = 0.5f - 0.5f * Mathf::Cos(kPi * t);
    const Vector3 followPoint = pivot->get_position() + offset;
    // Using k twice starts the path at IntroStart and ends it exactly on the follow point, so the
    // handover after a finished sweep has no jump. Halfway, the mix is half IntroStart, a quarter
    // sweep and a quarter follow point.
    camera->set_position(Vector3::Lerp(IntroStart, Vector3::Lerp(sweep, followPoint, k), k));
    // The turn strengthens with progress. At 60 frames a second the factor is t squared over 1.35,
    // about 0.19 at half progress and 0.74 at the end.
    camera->set_rotation(
        Quaternion::Slerp(camera->get_rotation(),
                          Quaternion::LookRotation(pivot->get_position() - camera->get_position(), Vector3::up),
                          dt * (t * t / 1.35f) * 60.0f));
    if (look)
        camera->LookAt(pivot->get_position());
}

void RunCameraRig::PlaceLookTarget()
{
    if (!IsPresent(target) || !IsPresent(pivot) || State != kFollowing)
        return;
    const Ref<OrvexEngine::Transform>& runner = target->get_CachedTransform();
    const bool onPath = target->BlocksPowerUps || target->IsFixedSpeed;
    Vector3 position = onPath ? target->PathPoint : runner->get_position();
    // On a piece the height comes from the path, so the runner's own rise and fall does not move
    // the look target.
    if (target->CurrentPiece != nullptr)
        position.y = target->PathPoint.y;
    pivot->set_position(position);
    pivot->set_rotation(runner->get_rotation());
    // Has to run before the two translations, because it sets the pivot height and side offset
    // they use. The second one also needs the rotation above, as it moves along the pivot's right.
    UpdateAngles();
    pivot->Translate(Vector3::up * pivotHeight, OrvexEngine::Space::World);
    pivot->Translate(pivot->get_right() * (sideOffset / 0.9f), OrvexEngine::Space::World);
}

void RunCameraRig::UpdateAngles()
{
    if (target->IsFixedSpeed)
    {
        pivotHeight = FixedTargetHeight;
        pitchDistance = FixedPitchBase;
        backDistance = FixedBackDistance;
        height = FixedHeight;
        sideOffset = FixedSideOffset;
        distanceSpeed = FixedDistanceSpeed;
    }
    else
    {
        height = DefaultHeight;
        backDistance = DefaultBackDistance;
        pivotHeight = DefaultTargetHeight;
        pitchDistance = DefaultPitchBase;
        sideOffset = 0.0f;
        // A side offset set for fixed speed lasts only until a frame outside it and has to be set
        // again for the next stretch.
        FixedSideOffset = 0.0f;
    }
    UpdateLayoutOffset();
    // If UpdateLayoutOffset found no usable segment, this adds the offset of the last one
    // measured.
    backDistance += LayoutOffset.z;
    height += LayoutOffset.y;
    // The pitch has a base length of its own, apart from the back distance, so angle and distance
    // can be tuned separately. A height of 2 over a base of 2 looks down at 45 degrees.
    targetPitch = Mathf::Atan2(height, pitchDistance) * kRadiansToDegrees;
    // The orbit radius is the slanted length: 4 back and 3 up give 5.
    targetDistance = Vector3(backDistance, height, 0.0f).get_magnitude();
}

void RunCameraRig::UpdateLayoutOffset()
{
    if (!IsPresent(target))
        return;
    const Ref<TrackPiece> piece = target->get_CurrentPiece();
    if (!IsPresent(piece) || !IsPresent(piece->Layout) || piece->Layout->Waypoints.IsNull())
        return;
    const Ref<PieceLayout::TransformList>& waypoints = piece->Layout->Waypoints;
    const Vector3 model = ModelPosition(*target);
    int32_t nearest = -1;
    int32_t second = -1;
    float best = 99999.0f;
    float secondBest = 99998.0f;
    for (int32_t index = 0; index < waypoints->get_Count(); ++index)
    {
        const Ref<OrvexEngine::Transform> waypoint = waypoints->get_Item(index);
        if (!IsPresent(waypoint))
            continue;
        const float d = Vector3::Distance(waypoint->get_position(), model);
        if (d < best)
        {
            // The former nearest drops to second place instead of being lost.
            second = nearest;
            secondBest = best;
            nearest = index;
            best = d;
        }
        else if (d < secondBest)
        {
            second = index;
            secondBest = d;
        }
    }
    // The second nearest only decides the side. With waypoint 3 nearest, a second of 4 gives the
    // segment 3 to 4, and a second of 2 gives 2 to 3.
    const int32_t b = nearest < second ? nearest + 1 : nearest;
    const int32_t a = b - 1;
    // Fewer than two waypoints give no segment to measure along: the offset
    // stays as it was.
    if (a < 0 || second < 0 || b >= waypoints->get_Count() || !IsPresent(waypoints->get_Item(a)) ||
        !IsPresent(waypoints->get_Item(b)))
        return;
    const Vector3 from = waypoints->get_Item(a)->get_position();
    const float length = Vector3::Distance(from, waypoints->get_Item(b)->get_position());
    // Waypoints at one point leave nothing to divide by, so the later one's offset is used whole.
    float e = 1.0f;
    // On a segment 10 long, a model 4 away from its start gets 0.4 of the way between the two
    // offsets. The distance is direct, not projected onto the segment, so a model off to the side
    // reads as further along.
    if (length > kSmallestFloat)
        e = Vector3::Distance(model, from) / length;
    else
        Logger().Error("Two waypoints of the runner's piece stand at one point");
    const Ref<brisol::ArrayOf<Vector3>>& offsets = piece->Layout->CameraOffsets;
    LayoutOffset = Vector3::Lerp(OffsetAt(offsets, a), OffsetAt(offsets, b), e);
}
} // namespace Game
