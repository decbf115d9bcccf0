#pragma once

// HudMeter: the run HUD's power meter. A filled sprite shows the charge of
// the selected character's power-up or what is left of a running one; while
// the power-up is ready the meter plays its full effects (widgets raised,
// a pulsing tweener, material pulses, particles, a sound). It decides
// nothing: its callers set, animate and switch it.

#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class HudMeter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HudMeter, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kFillUpdateMessage = "OnFillUpdate";
    static constexpr const char* kFillCompleteMessage = "OnFillComplete";
    static constexpr int32_t kFullSound = 12;

    void ctor() {}
    void Awake();
    // Jumps to a value; a running animation ends without its completion.
    void SetFill(float amount);
    // Animates from wherever the bar stands; the latest call wins.
    void AnimateFill(float duration, float target);
    void ShowFull();
    void ClearFull();
    // The effects off without leaving the full state, and back.
    void HideEffects();
    void RestoreEffects();
    void RefreshIcon();
    void OnFillUpdate(float value);
    void OnFillComplete();
    static void PlayEffects(brisol::Ref<OrvexEngine::GameObject> root);
    void ResetEffects(brisol::Ref<OrvexEngine::GameObject> root);

    brisol::Ref<OrvexEngine::GameObject> effectsRoot;
    brisol::Ref<Toolkit::UIWidget> baseWidget;
    brisol::Ref<Toolkit::UIWidget> highlightWidget;
    brisol::Ref<Toolkit::UIFilledSprite> fillSprite;
    OrvexEngine::Color idleColor{1.0f, 1.0f, 1.0f, 1.0f};
    OrvexEngine::Color animatingColor{1.0f, 1.0f, 1.0f, 1.0f};
    brisol::Ref<OrvexEngine::ParticleSystem> particles;
    bool isFull = false;
};
} // namespace Game
