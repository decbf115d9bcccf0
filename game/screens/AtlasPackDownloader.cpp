/*
 * Runs at most one download of the atlas pack at a time and reports it to a listener object by
 * message. Begin subscribes a new receiver to the bundle events and starts the load, and a
 * coroutine then sends the progress. Either event leads to End, which unsubscribes the receiver,
 * clears the shared state and sends the result. The static methods share one DownloadState, in
 * which a non-null receiver means busy.
 */
#include "game/screens/AtlasPackDownloader.h"

#include "game/common/BundleNames.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/Boxing.h"
#include "scriptapi/YieldInstruction.h"

#include <climits>
#include <memory>

namespace Game
{
namespace
{
using brisol::Ref;

struct DownloadState
{
    // The delegates' target while a download runs.
    Ref<AtlasPackDownloader> receiver;
    // Still null while LoadBundle is being called, although receiver already marks the download as
    // running; GetProgress then answers with the stored progress.
    Ref<BundleDownload> download;
    Ref<OrvexEngine::GameObject> listener;
    float progress = 0.0f;
};
brisol::ClassStatic<std::shared_ptr<DownloadState>> s_State(+[]() { return std::make_shared<DownloadState>(); });

DownloadState& State()
{
    return **s_State;
}

Ref<brisol::String> BundleName()
{
    return brisol::NewStringFromUTF8(AtlasPackDownloader::kBundleName);
}

void Tell(const char* message, const Ref<brisol::Object>& value)
{
    // Without a listener the message is dropped, and a listener that lacks the method is accepted
    // too.
    if (const Ref<OrvexEngine::GameObject> listener = State().listener; listener)
        listener->SendMessage(brisol::NewStringFromUTF8(message), value,
                              OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace

BRISOL_REGISTER(AtlasPackDownloader, "Bilm", "Game")
void AtlasPackDownloader::Bind(brisol::ClassBuilder<AtlasPackDownloader>& c)
{
    c.Field("loadedHandler", &AtlasPackDownloader::loadedHandler, brisol::kFieldPrivate);
    c.Field("failedHandler", &AtlasPackDownloader::failedHandler, brisol::kFieldPrivate);
    c.Method<&AtlasPackDownloader::IsBusy>("IsBusy");
    c.Method<&AtlasPackDownloader::Reattach>("Reattach");
    c.Method<&AtlasPackDownloader::Begin>("Begin");
    c.Method<&AtlasPackDownloader::OnBundleLoaded>("OnBundleLoaded");
    c.Method<&AtlasPackDownloader::OnBundleFailed>("OnBundleFailed");
}

bool AtlasPackDownloader::IsBusy()
{
    return !State().receiver.IsNull();
}

void AtlasPackDownloader::Reattach()
{
    State().progress = 0.0f;
}

float AtlasPackDownloader::GetProgress()
{
    DownloadState& state = State();
    if (state.download)
        state.progress = state.download->GetProgress();
    return state.progress;
}

bool AtlasPackDownloader::IsCached()
{
    const Ref<BundleManager> manager = BundleManager::get_Instance();
    return manager && manager->HasCachedVersion(BundleName(), -INT_MAX);
}

void AtlasPackDownloader::Begin(Ref<OrvexEngine::GameObject> listener)
{
    DownloadState& state = State();
    // Stored before the checks below: a Begin during a running download still redirects its
    // messages, and End(false) has a listener to tell when there is no bundle manager.
    state.listener = listener;
    if (IsBusy())
        return;
    const Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager.IsNull())
    {
        End(false);
        return;
    }
    const Ref<AtlasPackDownloader> receiver = brisol::New<AtlasPackDownloader>();
    receiver->loadedHandler =
        brisol::MakeDelegate<BundleLoadedHandler, &AtlasPackDownloader::OnBundleLoaded>(receiver);
    receiver->failedHandler =
        brisol::MakeDelegate<BundleFailedHandler, &AtlasPackDownloader::OnBundleFailed>(receiver);
    BundleManager::add_BundleLoaded(receiver->loadedHandler);
    BundleManager::add_BundleFailed(receiver->failedHandler);
    // Must be set before LoadBundle, which can raise the events before it returns: End finds the
    // handlers to remove through this receiver.
    state.receiver = receiver;
    state.progress = 0.0f;
    // A load refused at once has reported through the events already.
    const Ref<BundleDownload> download = manager->LoadBundle(BundleName(), false, -1, true);
    // If End has already run inside LoadBundle, storing the download now would leave a finished
    // one in the state, and the progress coroutine would have nothing to report.
    if (!IsBusy())
        return;
    state.download = download;
    manager->StartCoroutine(ReportProgress());
}

Ref<brisol::IEnumerator> AtlasPackDownloader::ReportProgress()
{
    while (IsBusy())
    {
        Tell(kProgressMessage, brisol::Box<float>(GetProgress()));
        co_yield Ref<brisol::Object>(brisol::New<OrvexEngine::WaitForSeconds>(kProgressInterval));
    }
}

void AtlasPackDownloader::OnBundleLoaded(Ref<brisol::String> bundleName, int32_t, bool)
{
    // The events also report other bundles, so the name decides whether this one is meant.
    if (!brisol::StringEquals(bundleName.Get(), BundleName().Get()))
        return;
    // Cleared before the atlases are chosen again, so that whatever that choice records about the
    // pack is kept.
    packNeeded = false;
    if (const Ref<UIManager> manager = *UIManager::Instance; manager)
        manager->ChooseAtlases();
    End(true);
}

void AtlasPackDownloader::OnBundleFailed(Ref<brisol::String> bundleName, int32_t, Ref<brisol::String>)
{
    if (brisol::StringEquals(bundleName.Get(), BundleName().Get()))
        End(false);
}

void AtlasPackDownloader::End(bool success)
{
    DownloadState& state = State();
    if (const Ref<AtlasPackDownloader> receiver = state.receiver; receiver)
    {
        BundleManager::remove_BundleLoaded(receiver->loadedHandler);
        BundleManager::remove_BundleFailed(receiver->failedHandler);
    }
    state.receiver = nullptr;
    state.download = nullptr;
    // A failure keeps the last known fraction: a download that stops at 0.4 still reads 0.4, a
    // finished one reads 1.
    state.progress = success ? 1.0f : state.progress;
    // Sent while state.listener is still set, because Tell looks the listener up there.
    if (success)
        Tell(kProgressMessage, brisol::Box<float>(1.0f));
    const Ref<OrvexEngine::GameObject> listener = state.listener;
    // Cleared before the finish message goes out. A listener that calls Begin in response stores a
    // new listener, which clearing afterwards would wipe.
    state.listener = nullptr;
    if (listener)
        listener->SendMessage(brisol::NewStringFromUTF8(kFinishMessage), brisol::Box<bool>(success),
                              OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace Game
