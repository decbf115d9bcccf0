/*
 * Runs a batch of bundle downloads one at a time over class-wide state. Begin fills the pending
 * list and subscribes to the bundle manager's events; the event of a loaded bundle then starts the
 * next one, while the last bundle or a failure unsubscribes, resets the state and tells the
 * listener the result. Update only paces the progress messages in between. A non-empty current
 * bundle name marks the queue as running, and the event handlers compare names with it to
 * recognise their own bundle. A load can fail before the call that started it returns, so code
 * after such a call checks the state again.
 */
#include "game/gameplay/ContentDownloadQueue.h"

#include "game/common/BundleNames.h"
#include "game/data/RemoteInitManager.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/HttpHelper.h"
#include "game/services/StateRegistry.h"
#include "game/screens/RewardCredit.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/GC.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
constexpr char kDownloadDoneEvent[] = "content_download";
constexpr char kDownloadDoneValue[] = "complete";
constexpr int32_t kDownloadRewardGems = 3;

// The pending list holds the bundles not yet started, without the running one; totalCount keeps
// the size the batch had in Begin. An empty currentBundle means idle.
struct QueueState
{
    Ref<ContentDownloadQueue::IndexList> pending = brisol::New<ContentDownloadQueue::IndexList>();
    Ref<BundleDownload> currentDownload;
    int32_t totalCount = 0;
    float progress = 0.0f;
    Ref<ContentDownloadQueue> instance;
    Ref<brisol::String> currentBundle = brisol::NewStringFromUTF8("");
    Ref<OrvexEngine::GameObject> listener;
    int32_t version = -1;
};
brisol::ClassStatic<std::shared_ptr<QueueState>> s_State(+[]() { return std::make_shared<QueueState>(); });

QueueState& State()
{
    // The first dereference reaches the shared pointer in the class static, the second the state
    // itself.
    return **s_State;
}

GameLogger& Logger()
{
    static GameLogger logger("Game.ContentDownloadQueue");
    return logger;
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

} // namespace

BRISOL_REGISTER(ContentDownloadQueue, "Bilm", "Game")
void ContentDownloadQueue::Bind(brisol::ClassBuilder<ContentDownloadQueue>& c)
{
    c.Field("tickInterval", &ContentDownloadQueue::tickInterval);
    c.Field("tickTimer", &ContentDownloadQueue::tickTimer, brisol::kFieldPrivate);
    c.Method<&ContentDownloadQueue::Awake>("Awake");
    c.Method<&ContentDownloadQueue::Update>("Update");
    c.Method<&ContentDownloadQueue::OnBundleLoaded>("OnBundleLoaded");
    c.Method<&ContentDownloadQueue::OnBundleFailed>("OnBundleFailed");
    c.Method<&ContentDownloadQueue::Begin>("Begin");
    c.Method<&ContentDownloadQueue::Cancel>("Cancel");
    c.Method<&ContentDownloadQueue::Reattach>("Reattach");
    c.Method<&ContentDownloadQueue::IsBusy>("IsBusy");
    c.Method<&ContentDownloadQueue::IsDownloading>("IsDownloading");
    c.Method<&ContentDownloadQueue::AreAllAvailable>("AreAllAvailable");
    c.Method<&ContentDownloadQueue::GetProgress>("GetProgress");
}

void ContentDownloadQueue::Awake()
{
    // The component that woke last becomes the instance; the batch state is not touched.
    State().instance = Ref<ContentDownloadQueue>(this);
}

void ContentDownloadQueue::Update()
{
    // Zero means stopped here, not due, which is how StopTicking silences the messages.
    if (tickTimer <= 0.0f)
        return;
    tickTimer -= OrvexEngine::Time::get_deltaTime();
    if (tickTimer <= 0.0f)
    {
        Tick();
        // The timer restarts from the full interval and drops any overshoot: with 0.3 s and frames
        // of 0.2 s, a message goes out every second frame, so every 0.4 s.
        tickTimer = tickInterval;
    }
}

Ref<ContentDownloadQueue> ContentDownloadQueue::get_Instance()
{
    return State().instance;
}
Ref<ContentDownloadQueue::IndexList> ContentDownloadQueue::get_pending()
{
    return State().pending;
}
int32_t ContentDownloadQueue::get_totalCount()
{
    return State().totalCount;
}
Ref<brisol::String> ContentDownloadQueue::get_currentBundle()
{
    return State().currentBundle;
}

void ContentDownloadQueue::Begin(Ref<OrvexEngine::GameObject> listener)
{
    QueueState& state = State();
    // A second batch is refused before anything is changed, so the running one keeps its listener
    // and its list.
    if (!brisol::IsNullOrEmpty(state.currentBundle.Get()))
    {
        Logger().Error("A content download is running already: " + Utf8(state.currentBundle));
        HttpHelper::ShowError(Text("download.error.title"),
                              Text("The download of " + Utf8(state.currentBundle) + " is still running"));
        return;
    }
    // The listener is replaced before the list is filled, so that an empty batch also reports its
    // success to the new caller.
    state.listener = listener;
    state.pending->Clear();
    if (ContentEnvironments* environments = ContentEnvironments::Get(); environments != nullptr)
    {
        for (const int32_t index : environments->PendingEnvironments())
            state.pending->Add(index);
    }
    state.totalCount = state.pending->get_Count();
    const Ref<ContentDownloadQueue> instance = state.instance;
    if (state.totalCount > 0 && instance)
    {
        // The provider needs no null check: a count above zero can only have come from it.
        ContentEnvironments::Get()->FreeUnusedPieceInstances();
        brisol::GC::Collect();
        // The delegates are kept in fields because Unsubscribe has to hand the same ones back.
        // They are added before the first load starts, since that load may already report during
        // the call.
        instance->loadedHandler = brisol::MakeDelegate<BundleLoadedHandler, &ContentDownloadQueue::OnBundleLoaded>(instance);
        instance->failedHandler = brisol::MakeDelegate<BundleFailedHandler, &ContentDownloadQueue::OnBundleFailed>(instance);
        BundleManager::add_BundleLoaded(instance->loadedHandler);
        BundleManager::add_BundleFailed(instance->failedHandler);
        StartNext();
        Tick();
        instance->StartTicking();
        return;
    }
    if (state.totalCount > 0)
    {
        // Nothing would hear the bundles' events: the batch cannot run.
        Logger().Error("No download queue is awake to run the batch");
        Reset();
        Finish(false);
        return;
    }
    // Nothing was pending, or no provider is installed; both count as a finished batch.
    Finish(true);
}

void ContentDownloadQueue::StartNext()
{
    QueueState& state = State();
    if (state.pending->get_Count() == 0)
        return;
    // Takes the index from the end, so the batch runs against the catalogue order in which Begin
    // filled the list. The index stays listed until StartBundle returns.
    const int32_t index = state.pending->get_Item(state.pending->get_Count() - 1);
    StartBundle(index, true);
    // A load refused at once has reset the queue already.
    if (state.pending->get_Count() > 0)
        state.pending->RemoveAt(state.pending->get_Count() - 1);
}

Ref<BundleDownload> ContentDownloadQueue::StartBundle(int32_t index, bool flag)
{
    QueueState& state = State();
    ContentEnvironments* environments = ContentEnvironments::Get();
    const Ref<BundleManager> manager = BundleManager::get_Instance();
    // The name is set before the load starts, because a report that arrives during LoadBundle is
    // matched against it.
    state.currentBundle = environments->GetEntryBundleName(index);
    if (state.currentBundle.IsNull())
        state.currentBundle = Text("");
    const bool builtIn = environments->IsBuiltIn(index);
    const Ref<BundleDownload> download =
        manager ? manager->LoadBundle(state.currentBundle, flag, state.version, builtIn) : nullptr;
    // Set only while this bundle is still the one awaited: a load refused at
    // once has reported and reset already.
    if (!brisol::IsNullOrEmpty(state.currentBundle.Get()))
        state.currentDownload = download;
    // Without a manager no event would ever arrive, so the failure is reported by a direct call.
    // It takes the same path as a refused load: the queue is reset and the listener told before
    // this method returns.
    if (manager.IsNull())
        State().instance->OnBundleFailed(state.currentBundle, state.version, Text("No bundle manager"));
    return download;
}

void ContentDownloadQueue::OnBundleLoaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly)
{
    (void)version;
    (void)cacheOnly;
    QueueState& state = State();
    if (!brisol::StringEquals(bundleName.Get(), state.currentBundle.Get()))
        return;
    // Cleared first, so the queue no longer waits for this bundle; StartNext sets the next name.
    state.currentBundle = Text("");
    if (state.pending->get_Count() > 0 && state.currentDownload)
    {
        StartNext();
    }
    else
    {
        // Sent before Unsubscribe, while the handle and the counts still stand. For the last of
        // three bundles nothing is pending, so a download at 1 gives (1 + 3 - 0 - 1) / 3 = 1.
        Tick();
        Unsubscribe();
        AnalyticsFacade::LogEventWithPlayer(kDownloadDoneEvent, kDownloadDoneValue, "", "", 0);
        // The gems are tied to a flag, not to the batch: once it is set, later batches finish
        // without them.
        if (!RemoteInitManager::get_VersionBonusGiven())
        {
            if (const Ref<StateRegistry> registry = StateRegistry::Instance(); registry)
            {
                registry->GetPlayerRecord()->Gems =
                    AddBounded(registry->GetPlayerRecord()->Gems, kDownloadRewardGems);
                registry->Save();
            }
            ScreenHooks::Call(ScreenHooks::kStatusBarClass, ScreenHooks::kRefreshCounters);
            RemoteInitManager::set_VersionBonusGiven(true);
        }
        // By now the queue is idle, so a listener that asks IsBusy or IsDownloading from its
        // handler gets false.
        Finish(true);
        brisol::GC::Collect();
    }
    // Runs after each awaited bundle, not just the last, so the list can show environments as they
    // become ready.
    RefreshContentList();
}

void ContentDownloadQueue::OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error)
{
    (void)version;
    (void)error;
    QueueState& state = State();
    if (!brisol::StringEquals(bundleName.Get(), state.currentBundle.Get()))
    {
        // An idle queue has nothing to say about other bundles (a cancelled
        // download reports its abort after the queue let it go).
        if (!brisol::IsNullOrEmpty(state.currentBundle.Get()))
            HttpHelper::ShowError(Text("download.error.title"),
                                  Text("While " + Utf8(state.currentBundle) + " downloads, " + Utf8(bundleName) +
                                       " failed to load"));
        return;
    }
    Logger().Error("The content download failed: " + Utf8(bundleName));
    HttpHelper::ShowError(Text("download.error.title"), Text("The download of " + Utf8(bundleName) + " failed"));
    // Sends the progress the batch had reached; after the reset in Unsubscribe, GetProgress would
    // answer 1.
    Tick();
    Unsubscribe();
    Finish(false);
    brisol::GC::Collect();
}

void ContentDownloadQueue::Unsubscribe()
{
    BundleManager::remove_BundleLoaded(loadedHandler);
    BundleManager::remove_BundleFailed(failedHandler);
    Reset();
}

void ContentDownloadQueue::Cancel()
{
    QueueState& state = State();
    // The name is kept in a local because the abort needs it after the state has been cleared.
    const Ref<brisol::String> cancelled = state.currentBundle;
    // Cleared before the abort, so that the failure it reports meets an idle queue and
    // OnBundleFailed stays silent instead of showing an error. The listener gets no finish message
    // for a cancelled batch.
    state.currentBundle = Text("");
    if (state.currentDownload)
    {
        state.currentDownload = nullptr;
        if (const Ref<BundleManager> manager = BundleManager::get_Instance(); manager)
            manager->UnloadBundleAndAbort(cancelled);
    }
    Reset();
}

void ContentDownloadQueue::Reset()
{
    // Leaves the listener in place, which lets Finish reach it after a reset.
    QueueState& state = State();
    state.pending->Clear();
    state.currentDownload = nullptr;
    state.totalCount = 0;
    state.progress = 1.0f;
    state.currentBundle = Text("");
    if (state.instance)
        state.instance->StopTicking();
}

void ContentDownloadQueue::Reattach()
{
    State().progress = 0.0f;
}

bool ContentDownloadQueue::IsBusy()
{
    // Looks at the download handle, while IsDownloading looks at the name. During the LoadBundle
    // call for the first bundle the name is set but the handle is not.
    return !State().currentDownload.IsNull();
}

bool ContentDownloadQueue::IsDownloading()
{
    return !brisol::IsNullOrEmpty(State().currentBundle.Get());
}

bool ContentDownloadQueue::AreAllAvailable()
{
    ContentEnvironments* environments = ContentEnvironments::Get();
    // With no provider everything counts as available, in line with Begin, which then reports
    // success at once.
    return environments == nullptr || environments->PendingEnvironments().empty();
}

float ContentDownloadQueue::GetProgress()
{
    QueueState& state = State();
    // Finished bundles count as 1 each and the running one adds its own share; the - 1 takes the
    // running one out of the finished. With four bundles, two still pending and the second at 0.5:
    // (0.5 + 4 - 2 - 1) / 4 = 0.375. An idle queue answers 1, which also avoids dividing by zero.
    if (state.currentDownload && state.totalCount != 0)
        state.progress = (state.currentDownload->GetProgress() +
                          static_cast<float>(state.totalCount - state.pending->get_Count() - 1)) /
                         static_cast<float>(state.totalCount);
    else
        state.progress = 1.0f;
    return state.progress;
}

void ContentDownloadQueue::Tick()
{
    QueueState& state = State();
    // The receiver gets the value as a boxed float, whereas Finish sends a boxed bool; a listener
    // without a matching method is no error.
    if (state.listener)
        state.listener->SendMessage(Text(kProgressMessage), brisol::Box<float>(GetProgress()),
                                    OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void ContentDownloadQueue::Finish(bool success)
{
    QueueState& state = State();
    if (state.listener)
        state.listener->SendMessage(Text(kFinishMessage), brisol::Box<bool>(success),
                                    OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void ContentDownloadQueue::RefreshContentList()
{
    ScreenHooks::Call(ScreenHooks::kContentListClass, ScreenHooks::kRefresh);
}
} // namespace Game
