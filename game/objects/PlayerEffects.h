#pragma once

// PlayerEffects: the particle effects the runner carries (protection, guard,
// magnet, boost, slide, landing, score bonus, reward sparkle, item state, a
// homing effect and an animation cue). Each operation is one short action on
// an effect or a fixed group; an unset or destroyed effect is skipped. Four
// groups stand elsewhere for character 3, and four effects start at other
// sizes or lifetimes for it.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class PlayerEffects : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlayerEffects, OrvexEngine::MonoBehaviour)

public:
    using Effect = Ref<OrvexEngine::ParticleSystem>;
    using Vector3 = OrvexEngine::Vector3;
    // The character whose model places and sizes the effects its own way.
    static constexpr int32_t kSmallCharacterId = 3;

    void ctor() {}
    void Start();

    void PlayProtectionEffectA();
    void StopProtectionEffectA();
    void PlayProtectionEndEffect();
    void PlayProtectionEffectB();
    void StopProtectionEffectB();
    void PlayGuardStartEffect();
    void PlayGuardEffects();
    void PlaceGuardEffects();
    void MoveGuardEffects(float x, float y, float z);
    void StopGuardEffects();
    void PlayGuardEndEffect();
    void PlayBoostEffect();
    void StopBoostEffect();
    void PlayPickupEffect();
    void ResetPickupEffect();
    void PlayExtraEffect1();
    void StopExtraEffect1();
    void PlayExtraEffect2();
    void PlayExtraEffect3();
    void PlaySlideEffect();
    void StopSlideEffect();
    void PlayLandingEffect();
    void PlayScoreBonusEffects();
    void PlaceScoreBonusEffect();
    void StopScoreBonusEffects();
    void LowerScoreBonusEffect();
    void PlayMagnetEffect();
    void PlaceMagnetEffect();
    void StopMagnetEffect();
    void LowerMagnetEffect();
    void PlayPowerUpEffect();
    void PlayCueEffect();
    // Coroutines for the caller to start: the homing effect flies from the
    // runner to the target; a newer flight takes the effect over.
    Ref<brisol::IEnumerator> FlyEffectTo(Ref<OrvexEngine::Transform> target);
    Ref<brisol::IEnumerator> FlyEffectToPoint(Vector3 point);

    Effect ProtectionEffectA;
    Effect ProtectionEndEffect;
    Effect ProtectionEffectB;
    Effect GuardStartEffect;
    Effect ExtraEffect1;
    Effect ExtraEffect2;
    Effect GuardEffectA;
    Effect GuardEffectB;
    Effect GuardEndEffect;
    Effect BoostEffect;
    Effect MagnetEffect;
    Effect PickupEffect;
    Effect ExtraEffect3;
    Effect ScoreBonusEffectA;
    Effect ScoreBonusEffectB;
    Effect ScoreBonusEffectC;
    Effect SlideEffect;
    Effect LandingEffect;
    Effect PowerUpEffect;
    Effect HomingEffect;
    Effect CueEffect;
    Vector3 GuardPositionForCharacter3;
    Vector3 ProtectionPositionForCharacter3;
    Vector3 ScoreBonusPositionForCharacter3;
    Vector3 MagnetPositionForCharacter3;
    Vector3 GuardDefaultPosition;
    Vector3 ProtectionDefaultPosition;
    Vector3 ScoreBonusDefaultPosition;
    Vector3 MagnetDefaultPosition;
    int32_t HomingSerial = 0;

private:
    static bool IsSet(const Effect& effect);
    static bool IsSetAndActive(const Effect& effect);
    static bool IsSetAndPlaying(const Effect& effect);
    static void StopAndClear(const Effect& effect);
    static void Place(const Effect& effect, Vector3 position);
    bool IsSmallCharacter() const;
    Vector3 GroupPosition(Vector3 forCharacter3, Vector3 byDefault) const;
    Ref<brisol::IEnumerator> Fly(Ref<OrvexEngine::Transform> target, Vector3 point);
};
} // namespace Game
