/*
 * Loads the language bundle for the device's language and reports to a listener object by message.
 * Begin picks the bundle and either answers at once or subscribes to the bundle manager's events
 * and starts a load. While that runs, Update sends progress at intervals; the loaded or failed
 * event for the same bundle then unsubscribes, resets and sends the result. The download, progress
 * and timer are class-wide state, shared by all loaders.
 */
#include "game/gameplay/LanguagePackLoader.h"

#include "game/common/BundleNames.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/ScreenHooks.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Time.h"

#include <memory>

namespace Game
{
namespace
{
struct LoaderState
{
    Ref<LanguagePackLoader> instance;
    Ref<BundleDownload> currentDownload;
    float progress = 1.0f;
    // Zero or less means that ticking is off.
    float tickTimer = 0.0f;
};
brisol::ClassStatic<std::shared_ptr<LoaderState>> s_State(+[]() { return std::make_shared<LoaderState>(); });

LoaderState& State()
{
    return **s_State;
}

GameLogger& Logger()
{
    static GameLogger logger("Game.LanguagePackLoader");
    return logger;
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void ShowLoadingIndicator(bool shown)
{
    const Ref<brisol::Object> arguments[] = {brisol::Box<bool>(shown)};
    ScreenHooks::Call(ScreenHooks::kUIManagerClass, ScreenHooks::kShowLoadingIndicator, arguments, 1);
}
} // namespace

BRISOL_REGISTER(LanguagePackLoader, "Bilm", "Game")
void LanguagePackLoader::Bind(brisol::ClassBuilder<LanguagePackLoader>& c)
{
    c.Field("languageBundle", &LanguagePackLoader::languageBundle, brisol::kFieldPrivate);
    c.Field("tickInterval", &LanguagePackLoader::tickInterval);
    c.Field("listener", &LanguagePackLoader::listener, brisol::kFieldPrivate);
    c.Method<&LanguagePackLoader::Awake>("Awake");
    c.Method<&LanguagePackLoader::Update>("Update");
    c.Method<&LanguagePackLoader::Begin>("Begin");
    c.Method<&LanguagePackLoader::OnBundleLoaded>("OnBundleLoaded");
    c.Method<&LanguagePackLoader::OnBundleFailed>("OnBundleFailed");
    c.Method<&LanguagePackLoader::IsLoading>("IsLoading");
    c.Method<&LanguagePackLoader::GetProgress>("GetProgress");
}

void LanguagePackLoader::ctor()
{
    languageBundle = Text("");
}

void LanguagePackLoader::Awake()
{
    // Reset comes before the new instance is stored, so it clears the bundle name of the previous
    // loader, if there was one.
    Reset();
    State().instance = Ref<LanguagePackLoader>(this);
}

Ref<LanguagePackLoader> LanguagePackLoader::get_Instance()
{
    return State().instance;
}

void LanguagePackLoader::Update()
{
    LoaderState& state = State();
    if (state.tickTimer <= 0.0f)
        return;
    state.tickTimer -= OrvexEngine::Time::get_deltaTime();
    if (state.tickTimer <= 0.0f)
    {
        Tick();
        // Restarted from the full interval, so overshoot is not carried over: with 0.5, a tick
        // that comes at 0.52 puts the next at 1.02 or later.
        state.tickTimer = tickInterval;
    }
}

void LanguagePackLoader::StartTicking()
{
    State().tickTimer = tickInterval;
}

void LanguagePackLoader::Reset()
{
    LoaderState& state = State();
    state.currentDownload = nullptr;
    state.progress = 1.0f;
    if (state.instance)
        state.instance->languageBundle = Text("");
    state.tickTimer = 0.0f;
}

bool LanguagePackLoader::IsLoading()
{
    return !State().currentDownload.IsNull();
}

float LanguagePackLoader::GetProgress()
{
    LoaderState& state = State();
    // No download counts as complete, so 1.0 can also mean that nothing was started.
    state.progress = state.currentDownload ? state.currentDownload->GetProgress() : 1.0f;
    return state.progress;
}

void LanguagePackLoader::Tick()
{
    if (listener)
        listener->SendMessage(Text(kProgressMessage), brisol::Box<float>(GetProgress()));
}

void LanguagePackLoader::Notify(bool success)
{
    if (listener)
        listener->SendMessage(Text(kFinishMessage), brisol::Box<bool>(success));
}

void LanguagePackLoader::Begin(Ref<OrvexEngine::GameObject> target)
{
    listener = target;
    const Ref<LocalizationService> localisation = LocalizationService::GetOrCreate();
    if (localisation.IsNull())
        return;
    const Ref<brisol::String> language = LocalizationService::GetDeviceLanguage();
    languageBundle = LocalizationService::MapLanguageCode(language);
    if (languageBundle.IsNull())
        languageBundle = Text("");
    const Ref<BundleManager> manager = BundleManager::get_Instance();
    // True only when a manager exists, which is what lets StartLoad use the manager without a null
    // test.
    const bool stored = manager && manager->IsBundleCached(languageBundle);
    // A cached bundle alone is not enough: the localization service must also report the device
    // language as loaded, otherwise the load below still runs.
    if (stored && brisol::StringEquals(localisation->get_LoadedLanguage().Get(), language.Get()))
    {
        Notify(true);
        return;
    }
    if (brisol::IsNullOrEmpty(languageBundle.Get()))
    {
        Notify(true);
        return;
    }
    // Subscribed before the load is requested, so none of its events can come too early to be
    // heard.
    Subscribe();
    // Without a cached bundle no load is started and the listener gets false. The handlers stay
    // subscribed, so a later load of the same bundle started elsewhere still reaches
    // OnBundleLoaded.
    if (stored)
        StartLoad();
    else
        Notify(false);
}

void LanguagePackLoader::StartLoad()
{
    Tick();
    StartTicking();
    ShowLoadingIndicator(true);
    State().currentDownload = BundleManager::get_Instance()->LoadBundle(languageBundle, false, -1, true);
}

void LanguagePackLoader::Subscribe()
{
    const Ref<LanguagePackLoader> self(this);
    // Removes the handlers of an earlier Begin while the fields still hold them; once overwritten
    // they could not be removed, and each event would arrive twice.
    UnsubscribeHandlers();
    loadedHandler = brisol::MakeDelegate<BundleLoadedHandler, &LanguagePackLoader::OnBundleLoaded>(self);
    failedHandler = brisol::MakeDelegate<BundleFailedHandler, &LanguagePackLoader::OnBundleFailed>(self);
    BundleManager::add_BundleLoaded(loadedHandler);
    BundleManager::add_BundleFailed(failedHandler);
}

void LanguagePackLoader::UnsubscribeHandlers()
{
    BundleManager::remove_BundleLoaded(loadedHandler);
    BundleManager::remove_BundleFailed(failedHandler);
}

void LanguagePackLoader::OnBundleLoaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly)
{
    (void)version;
    (void)cacheOnly;
    // The events can concern other bundles, so those are filtered out by name.
    if (brisol::IsNullOrEmpty(languageBundle.Get()) || !brisol::StringEquals(bundleName.Get(), languageBundle.Get()))
        return;
    // Unsubscribing and resetting come before Notify, so a listener that calls Begin from the
    // message does not have its new handlers removed or its new load reset.
    UnsubscribeHandlers();
    Reset();
    ShowLoadingIndicator(false);
    Notify(true);
}

void LanguagePackLoader::OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error)
{
    (void)version;
    (void)error;
    if (brisol::IsNullOrEmpty(languageBundle.Get()) || !brisol::StringEquals(bundleName.Get(), languageBundle.Get()))
        return;
    UnsubscribeHandlers();
    Logger().Error("The language pack failed to load: " + brisol::StringToUTF8(bundleName.Get()));
    Reset();
    Notify(false);
}
} // namespace Game
