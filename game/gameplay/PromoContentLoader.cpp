/*
 * Downloads the promotion's bundle and, once it has loaded, shows the promotion panel with three
 * objects from it. RequestShow stores the object names, and Begin sets the listener, subscribes to
 * the bundle manager's events and starts the download. While it runs, Update reports progress to
 * the listener at intervals; the load or failure handler then unsubscribes, resets the state and
 * reports the result. The download state is static and shared by all instances, while the
 * listener, the handlers and the timer belong to the component.
 */
#include "game/gameplay/PromoContentLoader.h"

#include "game/common/BundleNames.h"
#include "game/gameplay/ScreenHooks.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"

#include <memory>

namespace Game
{
namespace
{
// currentDownload is the handle that progress is read from, currentBundle the name that the
// handlers match events against. They are cleared at different times, so neither stands in for the
// other.
struct LoaderState
{
    Ref<PromoContentLoader> instance;
    Ref<BundleDownload> currentDownload;
    float progress = 0.0f;
    bool pendingShow = false;
    Ref<brisol::String> assetNames[3] = {brisol::NewStringFromUTF8(""), brisol::NewStringFromUTF8(""),
                                         brisol::NewStringFromUTF8("")};
    Ref<brisol::String> promoBundle = brisol::NewStringFromUTF8(kPromoBundleName);
    Ref<brisol::String> currentBundle = brisol::NewStringFromUTF8("");
    int32_t version = -1;
};
brisol::ClassStatic<std::shared_ptr<LoaderState>> s_State(+[]() { return std::make_shared<LoaderState>(); });

LoaderState& State()
{
    return **s_State;
}

GameLogger& Logger()
{
    static GameLogger logger("Game.PromoContentLoader");
    return logger;
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// A null string becomes an empty one, so log lines and asset paths can be joined without a test.
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}
} // namespace

BRISOL_REGISTER(PromoContentLoader, "Bilm", "Game")
void PromoContentLoader::Bind(brisol::ClassBuilder<PromoContentLoader>& c)
{
    c.Field("tickInterval", &PromoContentLoader::tickInterval);
    c.Field("tickTimer", &PromoContentLoader::tickTimer, brisol::kFieldPrivate);
    c.Field("listener", &PromoContentLoader::listener, brisol::kFieldPrivate);
    c.Method<&PromoContentLoader::Awake>("Awake");
    c.Method<&PromoContentLoader::Update>("Update");
    c.Method<&PromoContentLoader::Begin>("Begin");
    c.Method<&PromoContentLoader::OnBundleLoaded>("OnBundleLoaded");
    c.Method<&PromoContentLoader::OnBundleFailed>("OnBundleFailed");
    c.Method<&PromoContentLoader::Cancel>("Cancel");
    c.Method<&PromoContentLoader::IsLoading>("IsLoading");
    c.Method<&PromoContentLoader::IsDownloading>("IsDownloading");
    c.Method<&PromoContentLoader::IsShowPending>("IsShowPending");
    c.Method<&PromoContentLoader::GetProgress>("GetProgress");
    c.Method<&PromoContentLoader::RequestShow>("RequestShow");
}

void PromoContentLoader::Awake()
{
    // Reset comes before the new instance is stored, so it stops the ticking of the instance
    // registered until now.
    Reset();
    State().instance = Ref<PromoContentLoader>(this);
}

Ref<PromoContentLoader> PromoContentLoader::get_Instance()
{
    return State().instance;
}

void PromoContentLoader::Update()
{
    // A timer at or below zero means no ticking. With an interval of 0.5 and frames of 0.2
    // seconds, a report goes out on the third frame and the timer starts again from 0.5, dropping
    // the 0.1 overrun.
    if (tickTimer <= 0.0f)
        return;
    tickTimer -= OrvexEngine::Time::get_deltaTime();
    if (tickTimer <= 0.0f)
    {
        Tick();
        tickTimer = tickInterval;
    }
}

// Stores the request without starting anything. The names are read only when the bundle has
// loaded, so they have to be in place by then.
void PromoContentLoader::RequestShow(Ref<brisol::String> first, Ref<brisol::String> second, Ref<brisol::String> third)
{
    LoaderState& state = State();
    state.assetNames[0] = first;
    state.assetNames[1] = second;
    state.assetNames[2] = third;
    state.pendingShow = true;
}

// Leaves the pending request and the asset names alone; OnBundleLoaded still needs those names
// after its own reset.
void PromoContentLoader::Reset()
{
    LoaderState& state = State();
    state.currentDownload = nullptr;
    state.progress = 1.0f;
    state.currentBundle = Text("");
    if (state.instance)
        state.instance->StopTicking();
}

// Answers by the download handle, while IsDownloading answers by the bundle name. After Cancel the
// first is false at once, but the second follows the name, which Cancel leaves in place.
bool PromoContentLoader::IsLoading()
{
    return !State().currentDownload.IsNull();
}

bool PromoContentLoader::IsDownloading()
{
    return !brisol::IsNullOrEmpty(State().currentBundle.Get());
}

bool PromoContentLoader::IsShowPending()
{
    return State().pendingShow;
}

float PromoContentLoader::GetProgress()
{
    LoaderState& state = State();
    // Without a download the progress counts as complete, 1.0, not as zero.
    state.progress = state.currentDownload ? state.currentDownload->GetProgress() : 1.0f;
    return state.progress;
}

void PromoContentLoader::Tick()
{
    if (listener)
        listener->SendMessage(Text(kProgressMessage), brisol::Box<float>(GetProgress()),
                              OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void PromoContentLoader::Notify(bool success)
{
    if (listener)
        listener->SendMessage(Text(kPromoFinishMessage), brisol::Box<bool>(success),
                              OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void PromoContentLoader::Begin(Ref<OrvexEngine::GameObject> target)
{
    // The listener changes even if StartDownload then refuses, so a download already under way
    // reports to the new target from here on.
    listener = target;
    const Ref<PromoContentLoader> self(this);
    // The previous handlers are removed before their fields are overwritten; otherwise a second
    // Begin would leave them subscribed with no reference left to remove them by.
    BundleManager::remove_BundleLoaded(loadedHandler);
    BundleManager::remove_BundleFailed(failedHandler);
    loadedHandler = brisol::MakeDelegate<BundleLoadedHandler, &PromoContentLoader::OnBundleLoaded>(self);
    failedHandler = brisol::MakeDelegate<BundleFailedHandler, &PromoContentLoader::OnBundleFailed>(self);
    BundleManager::add_BundleLoaded(loadedHandler);
    BundleManager::add_BundleFailed(failedHandler);
    StartDownload();
}

void PromoContentLoader::StartDownload()
{
    LoaderState& state = State();
    // One download at a time: while a bundle name is held, a further start is logged and dropped,
    // not queued.
    if (!brisol::IsNullOrEmpty(state.currentBundle.Get()))
    {
        Logger().Error("The download of " + Utf8(state.promoBundle) + " waits: " + Utf8(state.currentBundle) +
                       " is still downloading");
        return;
    }
    const Ref<BundleManager> manager = BundleManager::get_Instance();
    if (state.instance)
        state.instance->StartTicking();
    // The name is set before the request is made, because both handlers ignore an event whose
    // bundle does not match it.
    state.currentBundle = state.promoBundle;
    state.currentDownload = manager ? manager->LoadBundle(state.promoBundle, false, state.version, true) : nullptr;
    // Gives the listener a first progress value right away instead of after a whole interval.
    if (state.instance)
        state.instance->Tick();
}

void PromoContentLoader::Cancel()
{
    LoaderState& state = State();
    if (!state.currentDownload)
        return;
    // Only the handle is dropped; the bundle name is still needed for the abort call below. A
    // second Cancel finds no handle and does nothing.
    state.currentDownload = nullptr;
    if (const Ref<BundleManager> manager = BundleManager::get_Instance(); manager)
        manager->UnloadBundleAndAbort(state.currentBundle);
}

void PromoContentLoader::Unsubscribe()
{
    BundleManager::remove_BundleLoaded(loadedHandler);
    BundleManager::remove_BundleFailed(failedHandler);
    Reset();
}

void PromoContentLoader::OnBundleLoaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly)
{
    (void)version;
    (void)cacheOnly;
    LoaderState& state = State();
    // The manager's events can concern other bundles too; only the one this loader is waiting for
    // may end its download.
    if (brisol::IsNullOrEmpty(state.currentBundle.Get()) ||
        !brisol::StringEquals(bundleName.Get(), state.currentBundle.Get()))
        return;
    // Done before the listener is told, so a listener that calls Begin from its callback finds the
    // state already reset.
    Unsubscribe();
    Ref<brisol::Object> objects[4];
    bool all = true;
    for (int index = 0; index < 3; ++index)
    {
        objects[index] = BundleManager::LoadGameObject(Text(kAssetPrefix + Utf8(state.assetNames[index])));
        all = all && !objects[index].IsNull();
    }
    // The panel needs all three objects; if one is missing, it is not opened. The fourth argument
    // picks the panel's variant by screen height.
    if (all)
    {
        objects[3] = brisol::Box<int32_t>(PanelVariant(OrvexEngine::Screen::get_height()));
        ScreenHooks::Call(ScreenHooks::kUIManagerClass, ScreenHooks::kShowPromoPanel, objects, 4);
    }
    else
    {
        Logger().Error("The promotion lacks its objects: " + Utf8(state.assetNames[0]));
    }
    state.pendingShow = false;
    // True tells the listener that the bundle arrived; it does not say whether the panel was
    // shown.
    Notify(true);
    ScreenHooks::Call(ScreenHooks::kContentListClass, ScreenHooks::kRefresh);
}

void PromoContentLoader::OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error)
{
    (void)version;
    (void)error;
    LoaderState& state = State();
    if (brisol::IsNullOrEmpty(state.currentBundle.Get()) ||
        !brisol::StringEquals(bundleName.Get(), state.currentBundle.Get()))
        return;
    Logger().Error("The promotion failed to load: " + Utf8(bundleName));
    Unsubscribe();
    // Reset stops the ticking of the registered instance; this call covers the component that
    // received the event, which may be another one.
    StopTicking();
    Notify(false);
}
} // namespace Game
