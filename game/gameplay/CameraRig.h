#pragma once

// CameraRig: the game camera's follow. Each frame it places a pivot at the
// runner, picks a view profile from the runner's state, smooths yaw, pitch
// and distance towards it and looks at the pivot from a sphere around it.
// In the run's first 50 units it glides from a fixed start position to the
// follow position instead; it also plays decaying shakes.

#include "game/gameplay/RunControllerLinks.h"
#include "game/gameplay/RunnerRunLink.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/Vector4.h"

namespace Game
{
using brisol::Ref;
class PlayerCharacter;

// A view profile is four floats: in `defaultProfile`, `profileA` and
// `profileB` height, back distance, pivot height and pitch distance (x to
// w); in `profileC` and `profileD` pivot height, pitch distance, back
// distance and height.
using CameraProfile = OrvexEngine::Vector4;

// The run controller's camera link: the rig's position and its pivot's.
class CameraRig : public OrvexEngine::MonoBehaviour, public RunCameraLink
{
    BRISOL_CLASS(CameraRig, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    static Ref<CameraRig> get_Instance();
    // A subclass that replaces the follow makes itself the instance.
    static void SetInstance(const Ref<CameraRig>& rig);
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The boost view's height factor at a path node.
    static float BoostHeightFactor(int pathNodeIndex);

    void ctor();
    void Awake();
    void Start();
    Vector3 GetPosition() override { return get_transform()->get_position(); }
    // The rig's own position while it has no pivot.
    Vector3 GetPivot() override { return pivot.IsNull() ? GetPosition() : pivot->get_position(); }
    void SetPosition(const Vector3& position) override { get_transform()->set_position(position); }
    // Virtual so that a subclass's own per-frame update replaces this
    // follow, also where the base calls it.
    virtual void LateUpdate();
    void ResetRig();
    void PlaceRig();
    void ChooseProfile();
    void Shake(float amplitude, float duration, float frequency, float delay);
    // `stop` ends the intro; otherwise the rig's own animation plays its
    // intro clip, or without one the rig stands at the intro start.
    void PlayIntro(bool stop);
    void StopAnimation();
    void SpeedUpIntro();
    // This component's transform, cached; fetched again when missing.
    const Ref<OrvexEngine::Transform>& get_Transform();
    bool get_Animating() const { return animating; }
    Vector3 get_LastPosition() const { return lastPosition; }
    void SetLastPosition(float x, float y, float z) { lastPosition = Vector3(x, y, z); }

    // Not owned; the run controller sets it.
    RunnerRunLink* run = nullptr;

    float targetYaw = 0.0f;
    float targetPitch = 0.0f;
    float targetDistance = 0.0f;
    float yaw = 25.0f;
    float pitch = 0.0f;
    float distance = 0.0f;
    float height = 0.0f;
    float backDistance = 0.0f;
    float pivotHeight = 0.0f;
    float pitchDistance = 0.0f;
    float sideOffset = 0.0f;
    Vector3 offset;
    float yawSpeed = 8.0f;
    float distanceSpeed = 3.0f;
    float pitchSpeed = 3.0f;
    Ref<OrvexEngine::Transform> pivot;
    Ref<PlayerCharacter> target;
    CameraProfile defaultProfile;
    CameraProfile profileA;
    CameraProfile profileB;
    float boostBackDistance = 0.0f;
    CameraProfile profileC;
    CameraProfile profileD;
    float profileDSideOffset = 0.0f;
    float profileDDistanceSpeed = 3.0f;
    Vector3 introStart{0.0f, 10.0f, 86.0f};
    bool animating = false;
    bool shaking = false;
    bool shakePending = false;
    float pendingDelay = 0.0f;
    float pendingAmplitude = 0.0f;
    float pendingDuration = 0.0f;
    float pendingFrequency = 0.0f;
    float shakeElapsed = 0.0f;
    float shakeDecay = 0.0f;
    float shakeAmplitude = 0.0f;
    float shakeDuration = 0.0f;
    float shakeFrequency = 1.0f;
    Vector3 lastPosition;
    Ref<OrvexEngine::Transform> cachedTransform;

protected:
    // One step of a running shake; ends it once its amplitude or duration is
    // used up.
    void ApplyShake();

private:
    void UseFrontProfile(const CameraProfile& profile);
    void UseBackProfile(const CameraProfile& profile);
    void Follow();
};
} // namespace Game
