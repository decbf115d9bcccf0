#pragma once

// GrabberHazard: an animated world object that springs out at the runner.
// Activated, it plays its appear animation at a speed matched to the
// runner's and arms itself; an armed hazard the runner touches holds him for
// a second and then he dies, cause 11, unless he is boosted, protected or
// guarded (a guard is used up). The most recently armed hazard can be
// fended off: it reacts and, outside the tutorial, sends a bonus pickup
// flying to the runner. All hazards share which is current, which are
// armed and whether the runner is held.

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Transform.h"

namespace Game
{
using brisol::Ref;

class GrabberHazard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GrabberHazard, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kAppearClip = "grabber_appear";
    static constexpr const char* kReactClip = "grabber_react";
    static constexpr const char* kGrabClip = "grabber_grab";
    static constexpr const char* kGrabbedClip = "runner_grabbed";
    static constexpr int32_t kGrabbedCause = 11;

    static Ref<GrabberHazard> get_Current();
    static int32_t get_ActiveCount();
    static bool get_RunnerHeld();
    static void Launch(Ref<GrabberHazard> hazard);
    static void FendOffLatest();
    static void ReleaseRunner();
    static void Retire(Ref<GrabberHazard> hazard);
    static bool Forget(Ref<GrabberHazard> hazard);
    // A new run starts with no hazard current, armed or holding.
    static void ResetForRun();

    void ctor() {}
    void Awake();
    void OnDisable();
    void Activate() { Launch(Ref<GrabberHazard>(this)); }
    void TryFendOff();
    Ref<brisol::IEnumerator> OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    // The grab, for whatever touched the hazard.
    Ref<brisol::IEnumerator> Grab(Ref<OrvexEngine::GameObject> toucher);
    void HoldRunner();
    void PlayAppearSound();
    void Disarm();

    bool Finished = false;
    Ref<OrvexEngine::Animation> HazardAnimation;
    Ref<OrvexEngine::Transform> HoldPoint;
    float SecondRewardChance = 1.0f;
    float FirstRewardChance = 0.3f;
    bool Armed = false;
    Ref<OrvexEngine::ParticleSystem> ReactEffectA;
    Ref<OrvexEngine::ParticleSystem> ReactEffectB;
    Ref<OrvexEngine::AudioClip> AppearClip;

private:
    Ref<brisol::IEnumerator> AppearRoutine();
    Ref<brisol::IEnumerator> FendOffRoutine();
    void PlayOwnAppearSound();
    bool IsHolding() const;
};
} // namespace Game
