#pragma once
// Stands in for the offer-wall vendor's native plugin and the SDK it drives.
// No offer server exists here, so nothing is downloaded: the SDK connects
// when it is given an app id and a secret key, holds a points balance of its
// own, and shows its offer wall and full-screen ad as views over the root view
// controller that pause the player until the user dismisses them. Offers are
// completed, and placement content arrives, only through the stand-in control.
//
// Every answer goes to the game object named by
// OfferwallSetCallbackHandlerName as a native message (method, one text), as
// the plugin sends it: "success"/"failure", points as "%i", view types as
// "%i", placement answers carrying the event's GUID.
//
// Texts come in as UTF-8 C strings that are copied before a call returns; a
// null text reads as "". Booleans are 32-bit 0 or 1. Any thread; answers are
// queued for the engine's main thread. The secret key is never logged.
//
// Stand-in control "offerwall" (foundation::DriveStandIn, a replay's
// `standin offerwall VERB ARGS` line):
//   earn N                 the user completed an offer worth N points (needs a
//                          connected SDK): the balance grows, "CurrencyEarned"
//   dismiss                closes the view on top (wall, full-screen ad or a
//                          placement's content)
//   fail WHAT              the next request of WHAT fails: connect, show,
//                          points, spend, award, fullscreen
//   content GUID           the placement has content: its next send answers
//                          with content, then "ContentIsReady"
//   request GUID,TYPE,ID,N the placement's content asks for an action; kept as
//                          the event's one open request, "DidRequestAction"
//   inject METHOD TEXT     sends METHOD with TEXT to the handler object as the
//                          plugin would (any answer, e.g. "VideoAdStart")

#include <cstdint>

extern "C"
{
void OfferwallSetCallbackHandlerName(const char* name);
void OfferwallRequestConnect(const char* appId, const char* secretKey);
void OfferwallSetKeyToValue(const char* key, const char* value, const char* dictionaryName);
void OfferwallSetKeyToDictionaryRef(const char* key, const char* referencedName, const char* dictionaryName);
void OfferwallEnableLogging(int32_t enable);
void OfferwallSendSegmentationParams(const char* dictionaryName);
void OfferwallActionComplete(const char* actionId);
void OfferwallSetUserId(const char* userId);
void OfferwallShowOffers();
void OfferwallShowOffersWithCurrency(const char* currencyId, int32_t showCurrencySelector);
void OfferwallGetPoints();
void OfferwallSpendPoints(int32_t points);
void OfferwallAwardPoints(int32_t points);
int32_t OfferwallQueryPoints();
void OfferwallShowEarnedCurrencyAlert();
void OfferwallSetCurrencyMultiplier(float multiplier);
void OfferwallGetFullScreenAd();
void OfferwallGetFullScreenAdWithCurrency(const char* currencyId);
void OfferwallShowFullScreenAd();
void OfferwallGetDisplayAd();
void OfferwallGetDisplayAdWithCurrency(const char* currencyId);
void OfferwallShowDisplayAd();
void OfferwallHideDisplayAd();
void OfferwallSetDisplayAdFrame(const char* size);
void OfferwallEnableDisplayAdAutoRefresh(int32_t enable);
void OfferwallMoveDisplayAd(int32_t x, int32_t y);
void OfferwallSetTransitionEffect(int32_t effect);
void OfferwallSendPurchaseEvent(const char* itemName, float price, int32_t quantity, const char* currencyCode);
void OfferwallCreateEvent(const char* guid, const char* name, const char* parameter);
void OfferwallSendEvent(const char* guid);
void OfferwallPresentEvent(const char* guid);
void OfferwallEnableEventAutoPresent(const char* guid, int32_t enable);
void OfferwallEnableEventPreload(const char* guid, int32_t enable);
void OfferwallEventRequestCompleted(const char* guid);
void OfferwallEventRequestCancelled(const char* guid);
}
