#pragma once

// Chaser: the creature behind the runner. The run controller prepares and
// engages it and has it follow the runner at the chaser gap every frame; it
// can leap, and after the runner's second stumble it catches the runner: its
// grabbing part (partB) reaches for the runner, and a second after it got
// there the runner dies with cause 11.

#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <array>

namespace Game
{
using brisol::Ref;

class Chaser : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Chaser, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;

    static Ref<Chaser> get_Instance();
    // The loop's volume at `distance` from the sound anchor: fading out
    // over 8.33 units.
    static float LoopVolumeAt(float loopVolume, float distance, float effectsVolume);

    void Awake();
    void Start();
    void Prepare();
    void PlayIdleSet();
    void StartLeap(float delay);
    void Engage();
    void FollowRunner();
    bool CanAct();
    void Catch();
    void Release();
    void ResetAfterRevive();
    void SetHeight(float y);
    bool IsEngaged() const { return engaged; }
    void PauseAnimations() { SetOwnAnimationSpeed(0.0f); }
    void ResumeAnimations() { SetOwnAnimationSpeed(1.0f); }
    void AddForce(float x, float y, float z);
    void AddForceUniform(float s) { AddForce(s, s, s); }
    void ClearForce();
    bool IsMoving() const { return velocity != Vector3::zero; }
    void StopSound();
    Ref<brisol::IEnumerator> MoveLocalRoutine(Ref<OrvexEngine::Transform> part, Vector3 target, float delay);
    Ref<brisol::IEnumerator> CatchRoutine();

    bool leaping = false;
    bool leapArmed = false;
    float leapDelay = 0.0f;
    float leapSpeed = 8.5f;
    bool moved = false;
    float loopVolume = 0.6f;
    Vector3 velocity;
    Vector3 force;
    bool hasForce = false;
    Ref<OrvexEngine::Material> tintMaterial;
    Ref<OrvexEngine::Transform> soundAnchor;
    bool catching = false;
    bool grabbing = false;
    bool released = false;
    Ref<OrvexEngine::AudioClip> loopClip;
    Ref<OrvexEngine::AudioSource> loopSource;
    Ref<OrvexEngine::Animation> partA;
    Ref<OrvexEngine::Animation> partC;
    Ref<OrvexEngine::Animation> partB;
    Vector3 homeA;
    Vector3 homeC;
    Vector3 homeB;
    // The renderers of partA, partB and partC, in that order.
    std::array<Ref<OrvexEngine::Renderer>, 3> partRenderers;
    bool started = false;
    Vector3 pathPoint;
    Vector3 pathForward;
    float leapPhase = 0.0f;
    bool engaged = false;
    std::array<bool, 3> partVisible{};
    // The run controller's chaser gap, which it hands over before each
    // following step.
    float gap = 7.5f;

private:
    void SetOwnAnimationSpeed(float speed);
    void WatchPartVisibility();
    void RestorePart(const Ref<OrvexEngine::Animation>& part, Vector3 home, bool& visible);
    void UpdateSound();
    // Parts in the order partA, partB, partC.
    std::array<Ref<OrvexEngine::Animation>, 3> Parts() const { return {partA, partB, partC}; }
};

// The chaser's clips (content names).
namespace ChaserClips
{
inline constexpr char kAppearA[] = "chaser_appear_a";
inline constexpr char kAppearB[] = "chaser_appear_b";
inline constexpr char kAppearC[] = "chaser_appear_c";
inline constexpr char kFirstIdleA[] = "chaser_idle_a";
inline constexpr char kFirstIdleB[] = "chaser_idle_b";
inline constexpr char kFirstIdleC[] = "chaser_idle_c";
inline constexpr char kIdle[] = "chaser_idle";
inline constexpr char kEngageA[] = "chaser_engage_a";
inline constexpr char kEngageB[] = "chaser_engage_b";
inline constexpr char kEngageC[] = "chaser_engage_c";
inline constexpr char kGrab[] = "chaser_grab";
// The runner's clip while it is caught.
inline constexpr char kRunnerCaught[] = "caught";
} // namespace ChaserClips
} // namespace Game
