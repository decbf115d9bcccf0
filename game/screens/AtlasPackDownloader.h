#pragma once

// AtlasPackDownloader: the sharper atlas pack. The UI's atlas choice tells
// it the pack's bundle name, the three atlases it wanted and missed, and
// whether the pack is needed; the atlas prompt starts the pack's download
// with a listener that hears its progress ("SetProgress", every 0.3 s) and
// its end ("Close" with whether it succeeded). A finished pack is applied:
// the UI manager chooses its atlases again, now from the pack.

#include "game/common/BundleNames.h"
#include "game/data/BundleManager.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Object.h"
#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"

namespace Game
{
class AtlasPackDownloader : public brisol::Object
{
    BRISOL_CLASS(AtlasPackDownloader, brisol::Object)

public:
    static constexpr const char* kBundleName = kAtlasPackBundleName;
    static constexpr float kProgressInterval = 0.3f;

    // A download is under way.
    static bool IsBusy();
    // The reported progress starts again from 0; a running download goes on.
    static void Reattach();
    static float GetProgress();
    // A second Begin while one runs only changes who hears it.
    static void Begin(brisol::Ref<OrvexEngine::GameObject> listener);
    static bool IsCached();

    void OnBundleLoaded(brisol::Ref<brisol::String> bundleName, int32_t version, bool cacheOnly);
    void OnBundleFailed(brisol::Ref<brisol::String> bundleName, int32_t version, brisol::Ref<brisol::String> error);

    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> wantedAtlas1;
    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> wantedAtlas2;
    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> wantedAtlas3;
    static inline brisol::ClassStatic<bool> packNeeded{false};

private:
    static brisol::Ref<brisol::IEnumerator> ReportProgress();
    static void End(bool success);

    brisol::Ref<BundleLoadedHandler> loadedHandler;
    brisol::Ref<BundleFailedHandler> failedHandler;
};
} // namespace Game
