#pragma once

// ScreenFader: one full-screen colour overlay, a 1 x 1 GUI texture stretched
// over the screen, faded towards a colour on real time so a paused game
// still fades. It makes its own object on first use (or takes the scene's
// fader object) and keeps it across scene loads. A new fade takes over from
// the colour shown at that moment; an older one stops at its next step.
// While fully clear the overlay is parked out of view, so it costs nothing.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Color.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Texture2D.h"

namespace Game
{
class ScreenFader : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ScreenFader, OrvexEngine::MonoBehaviour)

public:
    static brisol::Ref<ScreenFader> get_Instance();
    static void FadeToBlack(float duration);
    static void FadeToClear(float duration);
    static void FadeTo(OrvexEngine::Color color, float duration);
    static void SetTexture(brisol::Ref<OrvexEngine::Texture> texture);
    static OrvexEngine::Color GetColor();

    void Awake();

    bool parked = false;

    static constexpr float kParkAlpha = 0.001f;
    static inline const OrvexEngine::Vector3 kParkPosition{0.0f, 5000.0f, 5000.0f};

    static inline brisol::ClassStatic<brisol::Ref<ScreenFader>> instance;
    static inline brisol::ClassStatic<brisol::Ref<OrvexEngine::Texture2D>> texture;
    static inline brisol::ClassStatic<int32_t> fadeSerial;

private:
    brisol::Ref<brisol::IEnumerator> Fade(OrvexEngine::Color target, float duration);
    void Show(OrvexEngine::Color color);
    brisol::Ref<OrvexEngine::GUITexture> Overlay();
    // The overlay's 1 x 1 opaque black texture, made once.
    static brisol::Ref<OrvexEngine::Texture2D> SharedTexture();
    static bool Alive(const brisol::Ref<ScreenFader>& fader);

    brisol::Ref<OrvexEngine::GUITexture> overlay;
};
} // namespace Game
