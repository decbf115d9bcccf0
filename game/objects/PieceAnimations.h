#pragma once

// Props of a track piece that play a legacy clip when the runner reaches
// them, at a speed that follows the runner's so the motion matches the run:
// an ambient loop started as the runner's piece two ahead is the prop's
// (PieceAmbientAnimation), an event clip as the next piece is
// (PieceEventAnimation) and a clip on touching the prop's trigger
// (RunnerTriggerAnimation). Between uses a prop shows its clip's first pose,
// so pooled pieces start clean.

#include "game/track/TrackPieceListener.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/ParticleSystem.h"

namespace Game
{
class PieceAmbientAnimation : public TrackPieceListener
{
    BRISOL_CLASS(PieceAmbientAnimation, TrackPieceListener)

public:
    static constexpr float kSpeedDivisor = 10.0f;

    void ctor() {}
    void Awake();
    void Start();
    void OnPieceIsSecondNext() override { Play(); }
    void Play();
    Ref<brisol::IEnumerator> ShowFirstPose();

    Ref<OrvexEngine::Animation> PropAnimation;
    Ref<brisol::String> ClipName;
};

class PieceEventAnimation : public TrackPieceListener
{
    BRISOL_CLASS(PieceEventAnimation, TrackPieceListener)

public:
    static constexpr const char* kClip = "piece_event";
    static constexpr float kSpeedDivisor = 14.0f;

    void ctor() {}
    void Awake();
    void Start();
    void OnEnable();
    // A pooled model is made active before the pool hands it out, while its
    // animation may not sample yet: the pool's spawn message shows the first
    // pose again once it can.
    void OnSpawned();
    void OnPieceIsNext() override { Play(); }
    void Play();

    Ref<OrvexEngine::ParticleSystem> Effect;
    Ref<OrvexEngine::AudioClip> Sound;
    Ref<OrvexEngine::Animation> PropAnimation;
};

class RunnerTriggerAnimation : public TrackPieceListener
{
    BRISOL_CLASS(RunnerTriggerAnimation, TrackPieceListener)

public:
    static constexpr const char* kDefaultClip = "runner_trigger";
    static constexpr float kSpeedDivisor = 10.0f;

    void ctor();
    void Awake();
    void Start();
    void OnEnable();
    void OnTriggerEnter(Ref<OrvexEngine::Collider> other);
    void Play();

    Ref<OrvexEngine::Animation> PropAnimation;
    Ref<brisol::String> ClipName;
    Ref<OrvexEngine::AudioClip> Sound;
    Ref<brisol::List<Ref<OrvexEngine::ParticleSystem>>> Effects;
};
} // namespace Game
