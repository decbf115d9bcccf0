#pragma once

// PromoContentLoader: downloads the promotional bundle and, once it has
// loaded, hands three game objects of it to the promotional panel; it tells
// a listener the progress by message every 0.3 s and the outcome when it
// ends. The screens write which three objects they want before it starts.

#include "game/data/BundleManager.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PromoContentLoader : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PromoContentLoader, OrvexEngine::MonoBehaviour)

public:
    // The name prefix of the bundle's three objects.
    static constexpr char kAssetPrefix[] = "promo_";

    void Awake();
    void Update();
    void Begin(Ref<OrvexEngine::GameObject> target);
    void StartTicking() { tickTimer = tickInterval; }
    void StopTicking() { tickTimer = 0.0f; }
    void Unsubscribe();
    void OnBundleLoaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly);
    void OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error);
    void Tick();
    void Notify(bool success);

    static void StartDownload();
    static void Cancel();
    static void Reset();
    static bool IsLoading();
    static bool IsDownloading();
    static bool IsShowPending();
    static float GetProgress();
    // The panel's layout for a screen of that height: 3 up to 2048 pixels.
    static int32_t PanelVariant(int32_t screenHeight) { return screenHeight <= 2048 ? 3 : 4; }
    static Ref<PromoContentLoader> get_Instance();
    // What the screens set when the panel waits for the bundle.
    static void RequestShow(Ref<brisol::String> first, Ref<brisol::String> second, Ref<brisol::String> third);

    float tickInterval = 0.3f;
    float tickTimer = 0.0f;
    Ref<OrvexEngine::GameObject> listener;

private:
    Ref<BundleLoadedHandler> loadedHandler;
    Ref<BundleFailedHandler> failedHandler;
};
} // namespace Game
