#pragma once

// HudCounters: the run HUD's score, coin and gem counters. Stored values
// reach their labels only on refresh frames (the score on frames 4k, the
// coins on frames 4k + 2), and the marker after a number moves only when its
// digit count changes; a gem count slides the gem panel in, holds it and
// slides it out; bursts of three effects greet special pickups.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITweener.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class HudCounters : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HudCounters, OrvexEngine::MonoBehaviour)

public:
    // The digits of a positive value; 0 for 0 and below.
    static int32_t DigitCount(int32_t value);
    // Local x of a counter marker and of the coin tail for a value.
    static float MarkerX(int32_t value, float offset);
    static float TailX(int32_t value);
    // Where the gem panel slides for a count.
    static float GemPanelX(int32_t value);
    static void PlaceMarker(Ref<OrvexEngine::Transform> marker, Ref<OrvexEngine::Transform> tail, int32_t value,
                            float offset);

    void ctor() {}
    Ref<brisol::IEnumerator> Start();
    void Update();

    void set_Score(int32_t value) { Score = value; }
    void set_Coins(int32_t value) { Coins = value; }
    void SetGems(int32_t value);
    // The next refresh frames write 0 and re-place the markers.
    void ResetCounters();
    void PlayBurst();
    void RefreshScore();
    void RefreshCoins();
    void OnGemShown(Ref<Toolkit::UITweener> tweener);
    void OnGemHeld(Ref<Toolkit::UITweener> tweener);

    Ref<Toolkit::UITextLabel> ScoreLabel;
    Ref<Toolkit::UITextLabel> CoinLabel;
    Ref<Toolkit::UITextLabel> GemLabel;
    Ref<OrvexEngine::Transform> ScoreMarker;
    Ref<OrvexEngine::Transform> CoinMarker;
    Ref<OrvexEngine::Transform> GemPanel;
    Ref<OrvexEngine::Transform> CoinTail;
    Ref<OrvexEngine::ParticleSystem> BurstEffectA;
    Ref<OrvexEngine::ParticleSystem> BurstEffectB;
    Ref<OrvexEngine::ParticleSystem> BurstEffectC;
    // Where a collected gem flies to.
    Ref<OrvexEngine::Transform> GemFlightTarget;
    int32_t ShownScore = 0;
    int32_t Score = 0;
    int32_t ShownCoins = 0;
    int32_t Coins = 0;

private:
    void WriteAll(int32_t number);
    static void Refresh(int32_t value, int32_t& shown, const Ref<Toolkit::UITextLabel>& label,
                        const Ref<OrvexEngine::Transform>& marker, const Ref<OrvexEngine::Transform>& tail,
                        float offset);
};
} // namespace Game
