#pragma once

// AdTestWindow: a developer's panel of buttons over the ad bridge, drawn with
// the immediate-mode GUI: banners made, shown, hidden and destroyed,
// interstitials and a rewarded video requested and shown with their
// readiness beside them, a native ad requested and read, the offer wall
// connected at start and opened by a button. When the sample
// listener has seen a reward, a small window at the bottom shows its texts
// until closed.

#include "game/sdkclients/ads/AdSampleListener.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"

#include <cstdint>

namespace Game
{
class AdTestWindow : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AdTestWindow, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kKeywords[] = "age:18,gender:f";
    static constexpr char kApplicationId[] = "com.orvex.bilm";
    static constexpr char kLanguage[] = "en";
    static constexpr char kReady[] = "Ready";
    static constexpr char kNotReady[] = "Not ready";
    // Big buttons unless both sides of the screen are below this.
    static constexpr int32_t kSmallScreenSide = 960;

    void ctor();
    void Start();
    void Update();
    void OnGUI();
    void DrawResults(int32_t id);

    // The size every button has on the current screen.
    static OrvexEngine::Rect ButtonSize();

    Ref<AdSampleListener> listener;
    Ref<brisol::String> bannerA;
    Ref<brisol::String> bannerB;
    Ref<brisol::String> interstitialA;
    Ref<brisol::String> interstitialB;
    Ref<brisol::String> nativeUnit;
    Ref<brisol::String> rewardedUnit;
    // The offer wall's application and its secret key come from the scene;
    // the secret has no default and is never written to the log.
    Ref<brisol::String> offerWallAppId;
    Ref<brisol::String> offerWallSecret;
    Ref<brisol::String> offerWallCurrency;
    Ref<brisol::String> readyA;
    Ref<brisol::String> readyB;
    Ref<brisol::String> readyRewarded;
    Ref<brisol::String> nativeTitle;
    Ref<brisol::String> nativeImage;
    Ref<brisol::String> nativeClick;
    Ref<brisol::String> shownText1;
    Ref<brisol::String> shownText2;
    bool shownFlag = false;
    OrvexEngine::Rect windowRect;
    bool windowOpen = false;

private:
    void DrawLeftColumn(float width, float height);
    void DrawRightColumn(float width, float height);
    void CloseResults();
};
} // namespace Game
