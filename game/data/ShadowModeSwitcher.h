#pragma once

// ShadowModeSwitcher: how the character's shadow is drawn. Two projector
// objects on able devices, one simple blob that gameplay moves and scales
// on the others; the choice follows the quality level and the device tier,
// and gameplay can switch shadows off altogether.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Projector.h"
#include "scriptapi/Transform.h"

namespace Game
{
class ShadowModeSwitcher : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShadowModeSwitcher, OrvexEngine::MonoBehaviour)

public:
    // Tiers below 4, and tiers 5 and 10, draw the simple shadow for good.
    static bool IsLowTierDevice();
    static bool IsLowTier(int32_t tier) { return tier < 4 || tier == 5 || tier == 10; }

    void ctor();
    void Start();
    void Update();
    void SetShadowsOn(bool on);
    void SetShadowPosition(float x, float y, float z);
    void SetShadowScale(float s);
    void Apply(bool simple);

    brisol::Ref<OrvexEngine::Projector> ProjectorShadow;
    brisol::Ref<OrvexEngine::Component> SecondShadow;
    brisol::Ref<OrvexEngine::Transform> SimpleShadow;
    bool LowTier = false;
    bool SimpleActive = false;
    bool ShadowsOn = true;
};

// The shadow texture among the resources and the projector material's
// property that takes it.
inline constexpr char kShadowTextureName[] = "textures/shadow_blob";
inline constexpr char kShadowTextureProperty[] = "_ShadowTex";
} // namespace Game
