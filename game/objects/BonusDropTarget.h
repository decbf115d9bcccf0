#pragma once

// BonusDropTarget: an animated object on a track piece that the runner can
// strike. It rests when enabled and plays its alert as the runner's next
// piece is its own; struck, it plays its hit with a sound and two effects
// and releases one bonus pickup that flies from it to the runner.

#include "game/track/TrackPieceListener.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/ParticleSystem.h"

namespace Game
{
class BonusDropTarget : public TrackPieceListener
{
    BRISOL_CLASS(BonusDropTarget, TrackPieceListener)

public:
    static constexpr const char* kRestClip = "target_rest";
    static constexpr const char* kAlertClip = "target_alert";
    static constexpr const char* kHitClip = "target_hit";

    void ctor() {}
    void OnEnable();
    void OnPieceIsNext() override { React(); }
    void React();
    // The pool's spawn message: a reused piece's target is armed again.
    void OnSpawned() { Rearm(); }
    void Rearm();
    void Strike();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);

    bool Triggered = false;
    Ref<OrvexEngine::ParticleSystem> HitEffect1;
    Ref<OrvexEngine::ParticleSystem> HitEffect2;
    Ref<OrvexEngine::Collider> HitCollider;
    Ref<OrvexEngine::AudioClip> AlertSound;
    float FirstDropChance = 0.15f;
    float SecondDropChance = 1.0f;

private:
    Ref<brisol::IEnumerator> RestRoutine();
    Ref<brisol::IEnumerator> AlertRoutine();
    Ref<brisol::IEnumerator> HitRoutine();
};
} // namespace Game
