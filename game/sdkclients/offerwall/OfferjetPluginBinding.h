#pragma once

// The calling side of the offer-wall vendor's native plugin: each operation
// marshals its arguments and calls one entry point of the plugin
// (platform/sdk/offerwall), which answers later through the native message
// queue to OfferjetPlugin's receivers. Texts go as UTF-8 copies freed after
// the call, a null text as a null pointer. No editor test here: the plugin
// component makes it before calling.
//
// Script maps reach the plugin as its named dictionaries: connect flags in
// "connectFlags", segmentation parameters in the segmentation dictionary.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;
using OfferjetValueMap = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::Object>>;

class OfferjetPluginBinding : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OfferjetPluginBinding, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kConnectFlagsDictionaryName = "connectFlags";
    static constexpr const char* kSegmentationDictionaryName = "segmentationParams";

    static void SetCallbackHandlerName(Ref<brisol::String> name);
    static void RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey);
    // Writes the flags into "connectFlags" (a nested map into the dictionary
    // named by its key, linked under that key), then connects. A nested
    // collection that is not a map of text to value raises
    // InvalidOperationException and nothing connects.
    static void RequestOfferjetConnect(Ref<brisol::String> appId, Ref<brisol::String> secretKey,
                                       Ref<OfferjetValueMap> flags);
    // Each entry's text form into the named dictionary (Booleans "true"/"false").
    static void SetKeyToValue(Ref<OfferjetValueMap> values, Ref<brisol::String> dictionaryName);
    static void NativeSetKeyToValue(Ref<brisol::String> key, Ref<brisol::String> value,
                                    Ref<brisol::String> dictionaryName);
    static void NativeSetKeyToDictionaryRefValue(Ref<brisol::String> key, Ref<brisol::String> referencedName,
                                                 Ref<brisol::String> dictionaryName);
    static void EnableLogging(bool enable);
    static void SendSegmentationParams(Ref<brisol::String> dictionaryName);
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
    static void GetFullScreenAd();
    static void GetFullScreenAdWithCurrencyID(Ref<brisol::String> currencyId);
    static void ShowFullScreenAd();
    static void GetDisplayAd();
    static void GetDisplayAdWithCurrencyID(Ref<brisol::String> currencyId);
    static void ShowDisplayAd();
    static void HideDisplayAd();
    static void SetDisplayAdFrame(Ref<brisol::String> size);
    static void EnableDisplayAdAutoRefresh(bool enable);
    static void MoveDisplayAd(int32_t x, int32_t y);
    static void SetTransitionEffect(int32_t effect);
    static void SendIAPEvent(Ref<brisol::String> name, float price, int32_t quantity,
                             Ref<brisol::String> currencyCode);
    static void CreateEventWithGuid(Ref<brisol::String> guid, Ref<brisol::String> name,
                                    Ref<brisol::String> parameter);
    static void SendEventWithGuid(Ref<brisol::String> guid);
    static void PresentEventWithGuid(Ref<brisol::String> guid);
    static void EnableEventAutoPresent(Ref<brisol::String> guid, bool enable);
    static void EnableEventPreload(Ref<brisol::String> guid, bool enable);
    static void EventRequestCompleted(Ref<brisol::String> guid);
    static void EventRequestCancelled(Ref<brisol::String> guid);
};
} // namespace Game
