#pragma once

// The script side of the offer-wall vendor's plugin: the component names the
// game object the native plugin answers to, its receivers turn each answer
// into one static callback list, and the class-level operations pass game
// requests to the binding. Inside the editor every operation but SendEvent
// does nothing (QueryTapPoints answers 0, CreateEvent null) and the native
// plugin is never reached.
//
// The callback lists and the placement-event registry belong to the class:
// they exist before a component does and keep their subscribers and events
// when it goes.

#include "game/sdkclients/offerwall/OfferjetEvent.h"
#include "game/sdkclients/offerwall/OfferjetPluginBinding.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
// The SDK's view-type codes, passed through as they come.
enum class OfferjetViewType : int32_t
{
    OfferWall = 0,
    FullScreenAd = 1,
};

class OfferjetNoticeHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(OfferjetNoticeHandler, brisol::MulticastDelegate)
};

class OfferjetPointsHandler : public brisol::DelegateType<void, int32_t>
{
    BRISOL_CLASS(OfferjetPointsHandler, brisol::MulticastDelegate)
};

class OfferjetViewHandler : public brisol::DelegateType<void, OfferjetViewType>
{
    BRISOL_CLASS(OfferjetViewHandler, brisol::MulticastDelegate)
};

using OfferjetTextMap = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

// One static callback list with its add and remove operations.
#define OFFERJET_CALLBACK_LIST(Name, Handler)                                                                   \
    static inline brisol::StaticEvent<Handler> Name;                                                            \
    static void add_##Name(Ref<Handler> handler) { Name.Add(handler); }                                         \
    static void remove_##Name(Ref<Handler> handler) { Name.Remove(handler); }

class OfferjetPlugin : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OfferjetPlugin, OrvexEngine::MonoBehaviour)

public:
    OFFERJET_CALLBACK_LIST(ConnectSucceeded, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(ConnectFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(GetTapPointsSucceeded, OfferjetPointsHandler)
    OFFERJET_CALLBACK_LIST(GetTapPointsFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(SpendTapPointsSucceeded, OfferjetPointsHandler)
    OFFERJET_CALLBACK_LIST(SpendTapPointsFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(AwardTapPointsSucceeded, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(AwardTapPointsFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(TapPointsEarned, OfferjetPointsHandler)
    OFFERJET_CALLBACK_LIST(FullScreenAdSucceeded, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(FullScreenAdFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(DisplayAdSucceeded, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(DisplayAdFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(VideoAdStarted, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(VideoAdFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(VideoAdCompleted, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(ShowOffersFailed, OfferjetNoticeHandler)
    OFFERJET_CALLBACK_LIST(ViewShown, OfferjetViewHandler)
    OFFERJET_CALLBACK_LIST(ViewDismissed, OfferjetViewHandler)

    // Renames the object to the class's full name, registers that name as
    // the answers' target and keeps the object across scene loads.
    void Awake();

    // Receivers of the native plugin's answers, one text each.
    void OfferjetConnectSuccess(Ref<brisol::String> text);
    void OfferjetConnectFail(Ref<brisol::String> text);
    void TapPointsLoaded(Ref<brisol::String> text);
    void TapPointsLoadedError(Ref<brisol::String> text);
    void TapPointsSpent(Ref<brisol::String> text);
    void TapPointsSpendError(Ref<brisol::String> text);
    void TapPointsAwarded(Ref<brisol::String> text);
    void TapPointsAwardError(Ref<brisol::String> text);
    void CurrencyEarned(Ref<brisol::String> text);
    void FullScreenAdLoaded(Ref<brisol::String> text);
    void FullScreenAdError(Ref<brisol::String> text);
    void DisplayAdLoaded(Ref<brisol::String> text);
    void DisplayAdError(Ref<brisol::String> text);
    void VideoAdStart(Ref<brisol::String> text);
    void VideoAdError(Ref<brisol::String> text);
    void VideoAdComplete(Ref<brisol::String> text);
    void ShowOffersError(Ref<brisol::String> text);
    void ViewOpened(Ref<brisol::String> text);
    void ViewClosed(Ref<brisol::String> text);
    void SendEventCompleteWithContent(Ref<brisol::String> guid);
    void SendEventComplete(Ref<brisol::String> guid);
    void SendEventFail(Ref<brisol::String> guid);
    void ContentIsReady(Ref<brisol::String> text);
    void ContentDidAppear(Ref<brisol::String> guid);
    void ContentDidDisappear(Ref<brisol::String> guid);
    void DidRequestAction(Ref<brisol::String> text);

    static void SetCallbackHandlerName(Ref<brisol::String> name);
    static void RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey);
    static void RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey,
                                       Ref<OfferjetTextMap> flags);
    static void RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey,
                                       Ref<OfferjetValueMap> flags);
    static void EnableLogging(bool enable);
    static void SendSegmentationParams(Ref<OfferjetValueMap> parameters);
    static void ActionComplete(Ref<brisol::String> actionId);
    static void SetUserID(Ref<brisol::String> userId);
    static void ShowOffers();
    static void ShowOffersWithCurrencyID(Ref<brisol::String> currencyId, bool showCurrencySelector);
    static void GetTapPoints();
    static void SpendTapPoints(int32_t points);
    static void AwardTapPoints(int32_t points);
    static int32_t QueryTapPoints();
    static void ShowDefaultEarnedCurrencyAlert();
    static void SetCurrencyMultiplier(float multiplier);
    [[deprecated("GetDisplayAd is deprecated since 10.2.0")]] static void GetDisplayAd();
    static void GetDisplayAdWithCurrencyID(Ref<brisol::String> currencyId);
    [[deprecated("ShowDisplayAd is deprecated since 10.2.0")]] static void ShowDisplayAd();
    [[deprecated("HideDisplayAd is deprecated since 10.2.0")]] static void HideDisplayAd();
    [[deprecated("SetDisplayAdContentSize is deprecated.")]] static void SetDisplayAdContentSize(int32_t sizeCode);
    // 1 "640x100", 2 "768x90", any other "320x50".
    [[deprecated("SetDisplayAdSize is deprecated since 10.2.0")]] static void SetDisplayAdSize(int32_t sizeCode);
    [[deprecated("EnableDisplayAdAutoRefresh is deprecated since 10.2.0")]] static void
    EnableDisplayAdAutoRefresh(bool enable);
    [[deprecated("MoveDisplayAd is deprecated since 10.2.0")]] static void MoveDisplayAd(int32_t x, int32_t y);
    [[deprecated("SetTransitionEffect is deprecated since 10.0.0")]] static void SetTransitionEffect(int32_t effect);
    [[deprecated("GetFullScreenAd is deprecated since 10.0.0")]] static void GetFullScreenAd();
    static void GetFullScreenAdWithCurrencyID(Ref<brisol::String> currencyId);
    [[deprecated("ShowFullScreenAd is deprecated since 10.0.0. Offerjet ad units now use TJEvent")]] static void
    ShowFullScreenAd();
    [[deprecated("SetVideoCacheCount is deprecated, video is now controlled via your Offerjet Dashboard.")]] static void
    SetVideoCacheCount(int32_t count);
    static void SendIAPEvent(Ref<brisol::String> name, float price, int32_t quantity,
                             Ref<brisol::String> currencyCode);

    // Registers the event under a new random GUID and makes its native
    // counterpart; null in the editor.
    static Ref<brisol::String> CreateEvent(Ref<OfferjetEvent> event, Ref<brisol::String> name,
                                           Ref<brisol::String> parameter);
    static void SendEvent(Ref<brisol::String> guid);
    static void ShowEvent(Ref<brisol::String> guid);
    static void EnableEventAutoPresent(Ref<brisol::String> guid, bool enable);
    static void EnableEventPreload(Ref<brisol::String> guid, bool enable);
    static void EventRequestCompleted(Ref<brisol::String> guid);
    static void EventRequestCancelled(Ref<brisol::String> guid);
    // The registered event of that GUID, or null.
    static Ref<OfferjetEvent> FindEvent(Ref<brisol::String> guid);
    static int32_t GetEventCount();
};

#undef OFFERJET_CALLBACK_LIST
} // namespace Game

BRISOL_ENUM(Game::OfferjetViewType)
