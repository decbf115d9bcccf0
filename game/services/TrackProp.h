#pragma once

// TrackProp: an animated prop on a track piece. It wakes (its activation
// clip, faster with a faster runner) when the runner comes two pieces near
// or, for a contact prop, when the runner touches it; when the runner
// reaches its piece it is hit: a hit clip and particles, then a reward
// pickup flies from it to the runner, a gem now and then, else a coin bag.

#include "game/gameplay/PooledPickup.h"
#include "game/track/TrackPieceListener.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Renderer.h"

namespace Game
{
class AnimatedObstacle;
class TrackPiece;

class TrackProp : public TrackPieceListener
{
    BRISOL_CLASS(TrackProp, TrackPieceListener)

public:
    static constexpr int32_t kGemKind = 5;
    static constexpr int32_t kCoinBagKind = 6;

    // The kind a hit releases: the gem with probability `chance`, drawn
    // from the engine's seeded random numbers.
    static int32_t RewardKind(float chance);
    // Flies `pickup` from `from` to the runner; the piece two ahead of the
    // runner holds it so that it is recycled with that piece. Without a
    // pickup nothing flies; without a piece to hold it the pickup goes
    // straight back to its pool.
    static Ref<brisol::IEnumerator> FlyToRunner(Ref<PooledPickup> pickup, Ref<TrackPiece> holder,
                                               OrvexEngine::Vector3 from);
    // The piece two after the runner's current one, or null.
    static Ref<TrackPiece> HoldingPiece();

    void ctor();
    void Setup();
    void OnEnable();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void ResetPose();
    bool get_Triggered() const { return Triggered; }

    // The piece events: two pieces away the prop wakes, on its piece it is
    // hit, once the runner has left the piece after it it may be hit again.
    void OnPieceIsSecondNext() override { OnActivateEvent(); }
    void OnPieceEntered() override { Hit(); }
    void OnPieceIsSecondBehind() override { OnResetEvent(); }
    void OnActivateEvent();
    void OnResetEvent();
    void Hit();

    Ref<brisol::IEnumerator> ResetRoutine();
    Ref<brisol::IEnumerator> HitRoutine();
    void Activate();

    Ref<brisol::String> IdleClip;
    Ref<brisol::String> ActivateClip;
    Ref<brisol::String> FollowClip;
    Ref<OrvexEngine::ParticleSystem> HitParticles;
    Ref<brisol::String> HitClip;
    float RewardChance = 0.225f;
    Ref<OrvexEngine::Collider> HitCollider;
    bool SpawnReward = true;
    bool Triggered = false;
    Ref<OrvexEngine::AudioClip> ActivateSound;
    Ref<OrvexEngine::Renderer> PropRenderer;
    bool ContactTrigger = false;
    // An obstacle of the track whose state the hit consults.
    Ref<AnimatedObstacle> LinkedObstacle;
    Ref<OrvexEngine::Component> MoveReference;
    Ref<OrvexEngine::Component> MovedObject;
};
} // namespace Game
