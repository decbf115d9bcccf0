#pragma once

// FogBurst: a short thickening of the scene's fog with two flashes, started
// when the runner enters its trigger (or by the runner itself on the
// environment-transition pieces). The density rises to a peak in a quarter
// of the rise time, falls back to the base in three quarters, and stands
// still while the runner's own fog is off or overridden.

#include "platform/brisol/List.h"
#include "scriptapi/Collider.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"

namespace Game
{
using brisol::Ref;

class FogBurst : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FogBurst, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kBaseDensity = 0.06f;
    static constexpr int32_t kBurstSound = 57;

    void ctor();
    void Update();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void Trigger();
    void Begin(float delay, float riseTime, float peak);
    void PlayAll();

    Ref<brisol::List<Ref<OrvexEngine::ParticleSystem>>> ParticleSystems;
    float Delay = 0.0f;
    bool Waiting = false;
    bool Rising = false;
    bool Falling = false;
    float RiseTime = 0.0f;
    float BaseDensity = kBaseDensity;
    float PeakDensity = 0.0f;

private:
    void StartRise(float delay);
};
} // namespace Game
