#pragma once

// AnimatedObstacle: a track object that comes alive when the runner touches
// it: its activation clip and six particle effects run at the runner's
// pace, and its sound comes after a delay that shrinks as the runner gets
// faster. Each piece event puts it back at rest; a linked prop that was hit
// keeps it still.

#include "game/track/TrackPieceListener.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/ParticleSystem.h"

#include <array>

namespace Game
{
class TrackProp;

class AnimatedObstacle : public TrackPieceListener
{
    BRISOL_CLASS(AnimatedObstacle, TrackPieceListener)

public:
    void ctor();
    void Awake();
    void OnEnable() { ResetPose(); }
    void OnDisable();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void OnPieceEntered() override { ResetPose(); }
    void OnPieceLeft() override { ResetPose(); }
    void Activate();
    void ResetPose();
    void SetParticlesPlaying(bool play);
    bool get_Activated() const { return activated; }
    Ref<brisol::IEnumerator> PlaySoundDelayed();

    Ref<OrvexEngine::Animation> animation;
    Ref<brisol::String> activationClip;
    Ref<brisol::String> idleClip;
    std::array<Ref<OrvexEngine::ParticleSystem>, 6> particles;
    float soundDelay = 0.0f;
    Ref<OrvexEngine::AudioClip> activationSound;
    Ref<TrackProp> linkedProp;
    bool activated = false;
    float activationTime = 0.0f;

private:
    void SetParticleSystemPlaying(const Ref<OrvexEngine::ParticleSystem>& system, bool play);
};
} // namespace Game
