#pragma once

// LanguagePackLoader: loads the bundle holding the texts of the device's
// language when that bundle is stored on the device, telling a listener the
// progress by message every 0.3 s and the outcome when it ends.

#include "game/data/BundleManager.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class LanguagePackLoader : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LanguagePackLoader, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void Update();
    void Begin(Ref<OrvexEngine::GameObject> target);
    void StartTicking();
    void OnBundleLoaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly);
    void OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error);
    void Tick();
    void Notify(bool success);
    void NotifyFailure() { Notify(false); }

    static void Reset();
    static bool IsLoading();
    static float GetProgress();
    static Ref<LanguagePackLoader> get_Instance();

    Ref<brisol::String> languageBundle;
    float tickInterval = 0.3f;
    Ref<OrvexEngine::GameObject> listener;

private:
    void StartLoad();
    void Subscribe();
    void UnsubscribeHandlers();

    Ref<BundleLoadedHandler> loadedHandler;
    Ref<BundleFailedHandler> failedHandler;
};
} // namespace Game
