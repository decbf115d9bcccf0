#pragma once

// ReactionProp: a prop on a track piece that reacts to the runner's touch
// with one of three outcomes drawn from the engine's seeded random numbers:
// reaction A or reaction B (an object shown, its clip and particles at the
// runner's pace, and the prop's sound after a delay that shrinks as the
// runner gets faster), or nothing to see. Once it has reacted it stays as it
// is until it is reset: when it is enabled, when its piece comes two ahead
// of the runner and when the runner has left it two pieces behind.

#include "game/track/TrackPieceListener.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ParticleSystem.h"

#include <array>

namespace Game
{
class TrackProp;

class ReactionProp : public TrackPieceListener
{
    BRISOL_CLASS(ReactionProp, TrackPieceListener)

public:
    static constexpr int32_t kReactionA = 1;
    static constexpr int32_t kReactionB = 2;
    static constexpr int32_t kNoReaction = 3;

    void Start();
    void OnEnable();
    void OnDisable();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    bool get_IsTriggered() const { return triggered; }

    // The piece is two ahead: a pooled piece laid again, or one the runner
    // is about to meet, is fresh before the runner can touch it. The piece
    // is two behind: the runner is out of sight of it, so whatever it showed
    // goes without being seen to go.
    void OnPieceIsSecondNext() override { OnPieceNotice(); }
    void OnPieceIsSecondBehind() override { OnPieceNotice(); }
    void OnPieceNotice();

    void React();
    void ResetPose();
    void SetParticles(const Ref<OrvexEngine::ParticleSystem>& system, bool play);
    void SetAllParticles(bool play);
    Ref<brisol::IEnumerator> PlaySoundLater();

    Ref<OrvexEngine::Animation> animation;
    Ref<brisol::String> clipA;
    Ref<brisol::String> clipB;
    Ref<OrvexEngine::GameObject> objectB;
    Ref<OrvexEngine::GameObject> objectA;
    Ref<brisol::String> idleClip;
    // The first belongs to reaction A, the second to reaction B; the rest
    // only stop with them.
    Ref<OrvexEngine::ParticleSystem> particlesA;
    Ref<OrvexEngine::ParticleSystem> particlesB;
    Ref<OrvexEngine::ParticleSystem> particlesC;
    Ref<OrvexEngine::ParticleSystem> particlesD;
    Ref<OrvexEngine::ParticleSystem> particlesE;
    Ref<OrvexEngine::ParticleSystem> particlesF;
    // Seconds before the sound at a runner speed of 10.
    float soundDelay = 0.0f;
    Ref<OrvexEngine::AudioClip> sound;
    // A prop beside this one: once it has been hit, this one keeps still.
    Ref<TrackProp> blocker;
    bool triggered = false;
    float triggerTime = 0.0f;

private:
    void ShowReaction(const Ref<OrvexEngine::GameObject>& shown, const Ref<OrvexEngine::GameObject>& hidden,
                      const Ref<brisol::String>& clip, const Ref<OrvexEngine::ParticleSystem>& particles);
    void HideBoth();
    void RestAtFirstFrame(const Ref<brisol::String>& clip);
    std::array<Ref<OrvexEngine::ParticleSystem>, 6> AllParticles() const
    {
        return {particlesA, particlesB, particlesC, particlesD, particlesE, particlesF};
    }
};
} // namespace Game
