#pragma once

// ContentDownloadQueue: downloads, one after another, the bundles of every
// environment that is not ready yet, tells a listener object the overall
// progress by message every 0.3 s, and tells it when the whole batch has
// finished or failed. Its state is class-wide: the content screens start,
// cancel and ask it without holding the component.

#include "game/data/GameLogger.h"
#include "game/data/BundleManager.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

namespace Game
{
class ContentDownloadQueue : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ContentDownloadQueue, OrvexEngine::MonoBehaviour)

public:
    using IndexList = brisol::List<int32_t>;

    void Awake();
    void Update();
    void StartTicking() { tickTimer = tickInterval; }
    void StopTicking() { tickTimer = 0.0f; }
    void OnBundleLoaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly);
    void OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error);
    void Unsubscribe();

    static void Begin(Ref<OrvexEngine::GameObject> listener);
    static void Cancel();
    static void Reset();
    static void ResetState() { Reset(); }
    // The reported progress starts again; the batch goes on.
    static void Reattach();
    static bool IsBusy();
    static bool IsDownloading();
    static bool AreAllAvailable();
    static float GetProgress();
    static void Tick();
    static void Finish(bool success);
    static Ref<ContentDownloadQueue> get_Instance();
    static Ref<IndexList> get_pending();
    static int32_t get_totalCount();
    static Ref<brisol::String> get_currentBundle();

    float tickInterval = 0.3f;
    float tickTimer = 0.0f;

private:
    static void StartNext();
    static Ref<BundleDownload> StartBundle(int32_t index, bool flag);
    static void RefreshContentList();

    Ref<BundleLoadedHandler> loadedHandler;
    Ref<BundleFailedHandler> failedHandler;
};
} // namespace Game
