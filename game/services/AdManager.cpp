/*
 * Takes an interstitial from request to dismissal and holds the one shared manager. RequestAd
 * stores a unit id and asks the provider for it; the load event returns to OnInterstitialLoaded,
 * which shows the stored id, and the dismissal brings the music back. Handlers, the manager's own
 * included, reach the provider wrapped in closures filed by token in m_Subscriptions, which both
 * Unsubscribe and the destructor work from. IsShowingAd, set and cleared by the event handlers, is
 * what IsShowing reads.
 */
#include "game/services/AdManager.h"

#include "game/services/AdTargeting.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Debug.h"

#include <cctype>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<AdManager>> s_Instance;

constexpr char kApplicationId[] = "com.orvex.bilm";
// The same age stands as text in AdTargeting.cpp for the long keyword form.
constexpr int32_t kGuestAge = 99;

void LogLine(const std::string& line)
{
    OrvexEngine::Debug::Log(brisol::Ref<brisol::Object>(brisol::NewStringFromUTF8(line.c_str())));
}

bool BlankText(const std::string& text)
{
    for (char c : text)
    {
        // std::isspace is undefined for negative values, which plain char gives for bytes above
        // 127 where it is signed; hence the cast. Empty text never gets here and counts as blank.
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}
} // namespace

AdManager& AdManager::get_Instance()
{
    if (!*s_Instance)
        s_Instance = std::make_shared<AdManager>(std::make_unique<AdProvider>());
    return **s_Instance;
}

AdManager& AdManager::CreateInstance(std::unique_ptr<IAdProvider> provider)
{
    // The new manager is built and has subscribed before the assignment destroys the old one,
    // whose destructor then takes back its own callbacks. References handed out earlier by
    // get_Instance dangle from here on. The provider must not be null: the constructor calls it at
    // once.
    s_Instance = std::make_shared<AdManager>(std::move(provider));
    return **s_Instance;
}

bool AdManager::IsShowing()
{
    // Does not go through get_Instance, so asking alone creates no manager and subscribes nothing.
    return *s_Instance && (*s_Instance)->IsShowingAd;
}

AdManager::AdManager(std::unique_ptr<IAdProvider> provider) : m_Provider(std::move(provider))
{
    m_Provider->ReportApplicationOpen(kApplicationId);
    // These handlers capture this, which holds only because the destructor removes them and
    // m_Alive silences any still being raised.
    SubscribeProviderLoaded([this](const std::string& argument) { OnInterstitialLoaded(argument); });
    SubscribeProviderEventA([this](const std::string& argument) { OnInterstitialFailed(argument); });
    SubscribeProviderEventB([this](const std::string& argument) { OnInterstitialDismissed(argument); });
    SubscribeProviderEventC([this](int32_t code) { OnFourthEvent(code); });
    // The bucket is above 0 exactly when AdTargeting holds a timestamp. The answer is sent once,
    // here; a timestamp saved later does not send it again.
    m_Provider->SetGuestIsPayer(AdTargeting::get_Instance().GetDaysBucket() > 0);
    m_Provider->SetGuestAge(kGuestAge);
    m_Provider->InitializeRewardedVideo();
}

AdManager::~AdManager()
{
    // Reset before the removals, so that every closure already finds its manager gone. The
    // provider is still usable in the loop, because members are destroyed only after this body.
    m_Alive.reset();
    for (auto& [token, subscription] : m_Subscriptions)
        subscription.remove(*m_Provider);
}

AdManager::Token AdManager::SubscribeText(AddText add, RemoveText remove, TextHandler handler)
{
    // Tokens start at 1, so 0 never names a subscription. A null handler uses up a token but gets
    // no entry, and unsubscribing it does nothing.
    const Token token = ++m_LastToken;
    if (!handler)
        return token;
    // The closure takes a weak pointer: a shared one would keep m_Alive's object living inside the
    // closure itself, and the expired check could never succeed.
    const Ref<AdUnitCallback> callback = brisol::MakeClosure<AdUnitCallback>(
        [](std::weak_ptr<int> alive, TextHandler handler, Ref<brisol::String> adUnitId)
        {
            if (!alive.expired())
                handler(adUnitId.IsNull() ? std::string() : brisol::StringToUTF8(adUnitId.Get()));
        },
        std::weak_ptr<int>(m_Alive), std::move(handler));
    (m_Provider.get()->*add)(callback);
    // The entry keeps the very callback that was added, because the provider removes by callback
    // and knows nothing of tokens.
    m_Subscriptions[token] = {[remove, callback](IAdProvider& provider) { (provider.*remove)(callback); }};
    return token;
}

AdManager::Token AdManager::SubscribeProviderLoaded(TextHandler handler)
{
    return SubscribeText(&IAdProvider::add_InterstitialLoaded, &IAdProvider::remove_InterstitialLoaded,
                         std::move(handler));
}

AdManager::Token AdManager::SubscribeProviderEventA(TextHandler handler)
{
    return SubscribeText(&IAdProvider::add_InterstitialFailed, &IAdProvider::remove_InterstitialFailed,
                         std::move(handler));
}

AdManager::Token AdManager::SubscribeProviderEventB(TextHandler handler)
{
    return SubscribeText(&IAdProvider::add_InterstitialDismissed, &IAdProvider::remove_InterstitialDismissed,
                         std::move(handler));
}

AdManager::Token AdManager::SubscribeProviderEventC(CodeHandler handler)
{
    const Token token = ++m_LastToken;
    if (!handler)
        return token;
    const Ref<AdFlowCallback> callback = brisol::MakeClosure<AdFlowCallback>(
        [](std::weak_ptr<int> alive, CodeHandler handler)
        {
            // The provider's callback carries no argument, so the handler is given a plain 0.
            if (!alive.expired())
                handler(0);
        },
        std::weak_ptr<int>(m_Alive), std::move(handler));
    m_Provider->add_InterstitialFinished(callback);
    m_Subscriptions[token] = {[callback](IAdProvider& provider)
                              { provider.remove_InterstitialFinished(callback); }};
    return token;
}

AdManager::Token AdManager::SubscribeRewardedEventA(TextHandler handler)
{
    return SubscribeText(&IAdProvider::add_RewardedVideoClosed, &IAdProvider::remove_RewardedVideoClosed,
                         std::move(handler));
}

AdManager::Token AdManager::SubscribeRewardedEventB(TextHandler handler)
{
    return SubscribeText(&IAdProvider::add_RewardedVideoFailed, &IAdProvider::remove_RewardedVideoFailed,
                         std::move(handler));
}

AdManager::Token AdManager::SubscribeRewardEvent(TextHandler handler)
{
    return SubscribeText(&IAdProvider::add_RewardedVideoRewarded, &IAdProvider::remove_RewardedVideoRewarded,
                         std::move(handler));
}

void AdManager::Unsubscribe(Token token)
{
    const auto found = m_Subscriptions.find(token);
    if (found == m_Subscriptions.end())
        return;
    // Moved out and erased before the provider is called, so the map is already settled by then
    // and the same token cannot remove twice.
    const Subscription subscription = std::move(found->second);
    m_Subscriptions.erase(found);
    subscription.remove(*m_Provider);
}

void AdManager::RequestAd(int32_t placement)
{
    // A placement without an id, such as 2, and an unconfigured 0 or 1 both end as empty text. The
    // fields are overwritten before the check, so a call that finds no unit also forgets the
    // earlier request, whose late load then shows nothing.
    adUnitId = m_Provider->GetAdUnitId(placement).value_or(std::string());
    hasAdUnitId = !adUnitId.empty();
    if (!hasAdUnitId)
    {
        LogLine("No ad unit for placement " + std::to_string(placement));
        return;
    }
    m_Provider->RequestInterstitial(adUnitId, AdTargeting::get_Instance().BuildKeywordString(true));
}

bool AdManager::HasAdUnit(int32_t placement)
{
    return !BlankText(m_Provider->GetAdUnitId(placement).value_or(std::string()));
}

void AdManager::OnInterstitialLoaded(const std::string& argument)
{
    LogLine("Interstitial loaded: " + argument);
    if (!hasAdUnitId)
        return;
    // Flag and sound are settled before the provider is asked to show, so whatever that call sets
    // off already sees IsShowing as true.
    IsShowingAd = true;
    if (Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        audio->StopAll(true);
        audio->MuteMusic();
    }
    // Shows the unit RequestAd stored; the event's argument serves the log line only.
    m_Provider->ShowInterstitial(adUnitId);
}

void AdManager::OnInterstitialFailed(const std::string& argument)
{
    LogLine("Interstitial failed: " + argument);
    IsShowingAd = false;
}

void AdManager::OnInterstitialDismissed(const std::string& argument)
{
    LogLine("Interstitial dismissed: " + argument);
    IsShowingAd = false;
    if (Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->UnmuteMusic();
}

void AdManager::OnFourthEvent(int32_t code)
{
    LogLine("Interstitial expired: " + std::to_string(code));
    IsShowingAd = false;
}
} // namespace Game
