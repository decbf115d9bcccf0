/*
 * Steers the game camera: LateUpdate runs Follow, adds a running shake on top and records where
 * the camera ended up. Follow goes through PlaceRig and ChooseProfile, which turn the runner's
 * state into target values, and eases distance, yaw and pitch towards them. The eased values stay
 * in fields from frame to frame, so ResetRig has to snap the distance for a fresh start. Nothing
 * is followed without both target and pivot, while animating is set or when the runner is dead.
 */
#include "game/gameplay/CameraRig.h"

#include "game/gameplay/Environment.h"
#include "game/gameplay/RunnerState.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Quaternion;
using OrvexEngine::Time;
using OrvexEngine::Vector3;

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFollowDistance = 50.0f;
const Vector3 kFollowStart(1.75f, 4.79f, -10.0f);
constexpr char kIntroClip[] = "camera_intro";
constexpr float kFastIntroSpeed = 3.5f;

brisol::ClassStatic<Ref<CameraRig>> s_Instance;

// Brings an angle into the range from -180 up to, but not including, 180: 270 becomes 450, repeats
// to 90 and ends as -90.
float Wrap(float angle)
{
    return Mathf::Repeat(angle + 180.0f, 360.0f) - 180.0f;
}

} // namespace

BRISOL_REGISTER(CameraRig, "Bilm", "Game")
void CameraRig::Bind(brisol::ClassBuilder<CameraRig>& c)
{
    c.Field("yaw", &CameraRig::yaw);
    c.Field("yawSpeed", &CameraRig::yawSpeed);
    c.Field("distanceSpeed", &CameraRig::distanceSpeed);
    c.Field("pitchSpeed", &CameraRig::pitchSpeed);
    c.Field("pivot", &CameraRig::pivot);
    c.Field("target", &CameraRig::target);
    c.Field("defaultProfile", &CameraRig::defaultProfile);
    c.Field("profileA", &CameraRig::profileA);
    c.Field("profileB", &CameraRig::profileB);
    c.Field("boostBackDistance", &CameraRig::boostBackDistance);
    c.Field("profileC", &CameraRig::profileC);
    c.Field("profileD", &CameraRig::profileD);
    c.Field("profileDSideOffset", &CameraRig::profileDSideOffset);
    c.Field("profileDDistanceSpeed", &CameraRig::profileDDistanceSpeed);
    c.Field("introStart", &CameraRig::introStart);
    c.Field("animating", &CameraRig::animating);
}

Ref<CameraRig> CameraRig::get_Instance()
{
    return *s_Instance;
}

void CameraRig::SetInstance(const Ref<CameraRig>& rig)
{
    s_Instance = rig;
}

// The cross product gives the sine part, signed by the axis, and the dot product the cosine part.
// Their ratio drops the vectors' lengths, so neither has to be normalized.
float CameraRig::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    return Mathf::Atan2(Vector3::Dot(Vector3::Cross(from, to), axis), Vector3::Dot(from, to)) * kRadiansToDegrees;
}

// Three straight pieces that meet at nodes 6 (2.0) and 20 (0.5), so the height has no step there:
// node 3 gives 1.5, node 13 gives 1.25 and node 27 gives 0.375.
float CameraRig::BoostHeightFactor(int g)
{
    const float node = static_cast<float>(g);
    if (g < 6)
        return Mathf::Lerp(1.0f, 2.0f, node / 6.0f);
    if (g <= 20)
        return Mathf::Lerp(2.0f, 0.5f, (node - 6.0f) / 14.0f);
    return Mathf::Lerp(0.5f, 0.25f, (node - 20.0f) / 14.0f);
}

void CameraRig::ctor()
{
    yaw = 25.0f;
    yawSpeed = 8.0f;
    distanceSpeed = 3.0f;
    pitchSpeed = 3.0f;
    introStart = Vector3(0.0f, 10.0f, 86.0f);
    shakeFrequency = 1.0f;
}

const Ref<OrvexEngine::Transform>& CameraRig::get_Transform()
{
    if (!IsPresent(cachedTransform))
        cachedTransform = get_transform();
    return cachedTransform;
}

void CameraRig::Awake()
{
    s_Instance = Ref<CameraRig>(this);
    cachedTransform = get_transform();
    LateUpdate();
}

void CameraRig::Start()
{
    s_Instance = Ref<CameraRig>(this);
    sideOffset = 0.0f;
    ResetRig();
}

void CameraRig::ResetRig()
{
    pivotHeight = defaultProfile.z;
    height = defaultProfile.x;
    backDistance = defaultProfile.y;
    shaking = shakePending = false;
    shakeElapsed = shakeDecay = shakeAmplitude = shakeDuration = 0.0f;
    shakeFrequency = 1.0f;
    // PlaceRig works out targetDistance, and distance then takes it outright; eased from its old
    // value, the camera would zoom visibly after a reset.
    PlaceRig();
    distance = targetDistance;
    sideOffset = 0.0f;
}

void CameraRig::UseFrontProfile(const CameraProfile& profile)
{
    height = profile.x;
    backDistance = profile.y;
    pivotHeight = profile.z;
    pitchDistance = profile.w;
}

// The order differs from UseFrontProfile: x is the pivot height here and the camera height there,
// so a profile read by the wrong one mixes them up.
void CameraRig::UseBackProfile(const CameraProfile& profile)
{
    pivotHeight = profile.x;
    pitchDistance = profile.y;
    backDistance = profile.z;
    height = profile.w;
}

void CameraRig::PlaceRig()
{
    if (target.IsNull() || pivot.IsNull())
        return;
    const Ref<OrvexEngine::Transform>& runner = target->get_CachedTransform();
    Vector3 position = target->BlocksPowerUps ? target->PathPoint : runner->get_position();
    // On a piece the height comes from the path and not from the runner's body, so a jump does not
    // lift the pivot.
    if (target->CurrentPiece != nullptr)
        position.y = target->PathPoint.y;
    pivot->set_position(position);
    pivot->set_rotation(runner->get_rotation());
    // Has to come before the two shifts, which use the pivotHeight and sideOffset it sets. Both
    // shifts are along world axes, whatever way the runner faces.
    ChooseProfile();
    pivot->Translate(Vector3::up * pivotHeight, OrvexEngine::Space::World);
    pivot->Translate(Vector3::right * sideOffset, OrvexEngine::Space::World);
}

void CameraRig::ChooseProfile()
{
    // The first match wins: a runner jumping on a flagged piece gets profileA, not the boost view.
    if (target->IsJumping)
        UseFrontProfile(profileA);
    else if (target->IsSliding)
        UseFrontProfile(profileB);
    else if (target->IsOnFlaggedPiece() && target->BlocksPowerUps)
    {
        pivotHeight = defaultProfile.z;
        pitchDistance = defaultProfile.w;
        backDistance = boostBackDistance;
        height = defaultProfile.x * BoostHeightFactor(target->PathNodeIndex);
    }
    else if (target->FallCheckSuppressed)
        UseBackProfile(profileC);
    else if (target->IsFixedSpeed)
    {
        UseBackProfile(profileD);
        sideOffset = profileDSideOffset;
        distanceSpeed = profileDDistanceSpeed;
    }
    else
    {
        UseFrontProfile(defaultProfile);
        sideOffset = 0.0f;
        profileDSideOffset = 0.0f;
    }
    // Pitch and distance use separate lengths, so the tilt can be tuned without moving the camera
    // in or out: height 3 with back distance 4 gives distance 5, and with pitch distance 3 a pitch
    // of 45 degrees.
    targetPitch = Mathf::Atan(height / pitchDistance) * kRadiansToDegrees;
    targetDistance = Mathf::Sqrt(height * height + backDistance * backDistance);
}

void CameraRig::Follow()
{
    const Ref<OrvexEngine::Transform>& own = get_Transform();
    const float dt = Time::get_deltaTime();
    PlaceRig();
    distance = Mathf::Lerp(distance, targetDistance, distanceSpeed * dt);
    offset = Vector3(0.0f, 0.0f, -distance);
    if (!target->IsWaitingToStart)
    {
        // The angle from straight back on the z axis to the runner's back equals the runner's
        // heading: facing +x, the back is -x and targetYaw becomes 90.
        const Vector3 back = -target->get_CachedTransform()->get_forward();
        targetYaw = Wrap(SignedAngle(offset.get_normalized(), back, Vector3::up));
        yaw = Wrap(Mathf::LerpAngle(yaw, targetYaw, dt * yawSpeed));
    }
    pitch = Mathf::LerpAngle(pitch, targetPitch, dt * pitchSpeed);
    offset = Quaternion::Euler(pitch, yaw, 0.0f) * offset;
    const bool follow = !target->IsWaitingToStart && run != nullptr && run->get_distance() >= kFollowDistance;
    if (follow)
    {
        own->set_position(pivot->get_position() + offset);
    }
    else if (run != nullptr && run->get_runTime() > Mathf::Epsilon)
    {
        // Half the run time is the blend factor: after one second the camera is midway, at (0.875,
        // 7.395, 38), and after two it reaches kFollowStart.
        own->set_position(Vector3::Lerp(introStart, kFollowStart, run->get_runTime() * 0.5f));
    }
    own->LookAt(pivot->get_position());
    // Until the follow takes over, distance and yaw are read back from where the camera really is,
    // so the easing starts there without a jump. The yaw is only right after LookAt.
    if (!follow)
    {
        distance = Vector3::Distance(pivot->get_position(), own->get_position());
        yaw = own->get_rotation().get_eulerAngles().y;
    }
}

void CameraRig::ApplyShake()
{
    const float dt = Time::get_smoothDeltaTime();
    shakeElapsed += dt;
    shakeAmplitude -= dt * shakeDecay;
    if (shakeAmplitude <= 0.0f || shakeElapsed > shakeDuration)
    {
        shaking = false;
        return;
    }
    // Sines of different speed move x and y out of step, so the camera does not swing along one
    // line.
    get_Transform()->Translate(Vector3(shakeAmplitude * Mathf::Sin(shakeElapsed * 35.0f * shakeFrequency),
                                       shakeAmplitude * Mathf::Sin(shakeElapsed * 50.0f * shakeFrequency), 0.0f),
                               OrvexEngine::Space::Self);
}

void CameraRig::LateUpdate()
{
    s_Instance = Ref<CameraRig>(this);
    if (target.IsNull() || pivot.IsNull())
        return;
    if (run != nullptr && !run->get_cameraFollow())
        return;
    if (!animating && !target->IsDead)
        Follow();
    if (shaking)
        ApplyShake();
    lastPosition = get_Transform()->get_position();
}

void CameraRig::Shake(float amplitude, float duration, float frequency, float delay)
{
    // The negated test also refuses values that are not numbers, and it keeps the division by
    // duration away from zero.
    if (!(amplitude > 0.0f && duration > 0.0f))
        return;
    if (delay > 0.0f)
    {
        pendingAmplitude = amplitude;
        pendingDuration = duration;
        pendingFrequency = frequency;
        pendingDelay = delay;
        shakePending = true;
        return;
    }
    shaking = true;
    shakePending = false;
    shakeElapsed = 0.0f;
    // The amplitude falls evenly and runs out with the duration: 0.5 over 2 seconds loses 0.25 a
    // second.
    shakeDecay = amplitude / duration;
    shakeAmplitude = amplitude;
    shakeDuration = duration;
    shakeFrequency = frequency;
}

void CameraRig::PlayIntro(bool stop)
{
    if (stop)
    {
        StopAnimation();
        return;
    }
    if (const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>(); !animation.IsNull())
    {
        animation->Play();
        return;
    }
    animating = false;
    get_transform()->set_position(introStart);
}

void CameraRig::StopAnimation()
{
    animating = false;
    if (const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>(); !animation.IsNull())
        animation->Stop();
    get_transform()->set_position(introStart);
}

void CameraRig::SpeedUpIntro()
{
    const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>();
    if (animation.IsNull())
        return;
    if (const Ref<OrvexEngine::AnimationState> state = animation->get_Item(brisol::NewStringFromUTF8(kIntroClip));
        !state.IsNull())
        state->set_speed(kFastIntroSpeed);
}
} // namespace Game
