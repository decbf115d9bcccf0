#pragma once

// MaterialFader: on the runner's model, fades one float of its renderer's
// material up to a target or down to zero over a set time, sets the main
// colour to white, black or back to the colour it had at start, and swaps
// the material for a replacement. MaterialApplier gives two objects'
// renderers one material at start. Both work on the renderer's own material
// instance, so other users of a shared material are left alone.

#include "game/data/GameLogger.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class MaterialFader : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MaterialFader, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kColourProperty = "_Color";
    static constexpr const char* kFadeProperty = "_Fade";

    static GameLogger& Logger();

    void ctor();
    void Awake();
    void Start();
    void Update();
    void FadeIn(float duration, float target);
    void FadeOut(float duration);
    float GetFadeValue();
    void SetFadeValue(float value);
    void RestoreColour();
    void SetWhite();
    void SetBlack();
    void ApplyReplacementMaterial();

    Ref<OrvexEngine::Material> ReplacementMaterial;
    float FadeInDuration = 0.5f;
    float FadeOutDuration = 0.5f;
    float FadeInTarget = 0.0f;
    bool FadingIn = false;
    bool FadingOut = false;
    OrvexEngine::Color SavedColour;

private:
    // The renderer's own material when it has the property; null otherwise.
    Ref<OrvexEngine::Material> MaterialWith(const char* property);
    void SetColour(OrvexEngine::Color colour);
};

class MaterialApplier : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MaterialApplier, OrvexEngine::MonoBehaviour)

public:
    void Start();

    Ref<OrvexEngine::Material> Material;
    Ref<OrvexEngine::GameObject> TargetA;
    Ref<OrvexEngine::GameObject> TargetB;
};
} // namespace Game
