#pragma once

// The receiver of the native ad bridge's messages: the component on the game
// object "RavixManager", which the native side addresses. The engine calls
// its receivers by the message's name once per frame on the main thread;
// each raises its static event, then logs through AdBridgeLog whether or not
// anybody listened. Subscribers join the events, never the component: the
// events outlive it, and it lives for the process (a second copy removes its
// own game object).

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

// An ad bridge callback's ad unit id.
class AdUnitCallback : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(AdUnitCallback, brisol::MulticastDelegate)
};

// The ad unit id and the question of a custom parental gate.
class ParentalGateQuestionCallback
    : public brisol::DelegateType<void, Ref<brisol::String>, Ref<brisol::String>>
{
    BRISOL_CLASS(ParentalGateQuestionCallback, brisol::MulticastDelegate)
};

// Each one-string receiver: its message name, its event and whether it logs
// as a warning (the failures) or as info. The ad receivers first, then the
// parental gate's.
#define GAME_AD_BRIDGE_AD_RECEIVERS(X)                                                                       \
    X(adViewDidLoadAd, adViewDidLoadAdEvent, Info)                                                           \
    X(adViewDidFailToLoadAd, adViewDidFailToLoadAdEvent, Warning)                                            \
    X(interstitialDidLoadAd, interstitialDidLoadAdEvent, Info)                                               \
    X(interstitialDidFailToLoadAd, interstitialDidFailToLoadAdEvent, Warning)                                \
    X(interstitialDidExpire, interstitialDidExpireEvent, Info)                                               \
    X(interstitialWillAppear, interstitialWillAppearEvent, Info)                                             \
    X(interstitialDidDismiss, interstitialDidDismissEvent, Info)                                             \
    X(nativeAdDidLoadAd, nativeAdDidLoadAdEvent, Info)                                                       \
    X(nativeAdDidFailToLoadAd, nativeAdDidFailToLoadAdEvent, Warning)                                        \
    X(rewardedVideoAdDidLoadAd, rewardedVideoAdDidLoadAdEvent, Info)                                         \
    X(rewardedVideoAdDidFailToLoad, rewardedVideoAdDidFailToLoadEvent, Warning)                              \
    X(rewardedVideoAdDidFailToPlay, rewardedVideoAdDidFailToPlayEvent, Warning)                              \
    X(rewardedVideoAdWillAppear, rewardedVideoAdWillAppearEvent, Info)                                       \
    X(rewardedVideoAdDidAppear, rewardedVideoAdDidAppearEvent, Info)                                         \
    X(rewardedVideoAdWillDisappear, rewardedVideoAdWillDisappearEvent, Info)                                 \
    X(rewardedVideoAdDidDisappear, rewardedVideoAdDidDisappearEvent, Info)                                   \
    X(rewardedVideoAdDidExpire, rewardedVideoAdDidExpireEvent, Info)                                         \
    X(rewardedVideoAdDidReceiveTap, rewardedVideoAdDidReceiveTapEvent, Info)                                 \
    X(rewardedVideoAdShouldReward, rewardedVideoAdShouldRewardEvent, Info)                                   \
    X(rewardedVideoAdWillLeaveApplication, rewardedVideoAdWillLeaveApplicationEvent, Info)

#define GAME_AD_BRIDGE_GATE_RECEIVERS(X)                                                                     \
    X(rewardedVideoParentalGateWasCanceledForAdUnitID, rewardedVideoParentalGateWasCanceledEvent, Info)      \
    X(rewardedVideoParentalGateDidSucceedForAdUnitID, rewardedVideoParentalGateDidSucceedEvent, Info)        \
    X(rewardedVideoParentalGateDidFailForAdUnitID, rewardedVideoParentalGateDidFailEvent, Info)

#define GAME_AD_BRIDGE_RECEIVERS(X)                                                                          \
    GAME_AD_BRIDGE_AD_RECEIVERS(X)                                                                           \
    GAME_AD_BRIDGE_GATE_RECEIVERS(X)

class AdBridgeManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AdBridgeManager, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kGameObjectName[] = "RavixManager";

    static Ref<AdBridgeManager> get_Instance() { return *s_Instance; }

    void Awake();

    // The gate's question arrives as "<ad unit id>/<question>".
    void rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(Ref<brisol::String> payload);
    static void
    add_rewardedVideoDidReceiveParentalGateQuestionEvent(Ref<ParentalGateQuestionCallback> callback)
    {
        rewardedVideoDidReceiveParentalGateQuestionEvent.Add(callback);
    }
    static void
    remove_rewardedVideoDidReceiveParentalGateQuestionEvent(Ref<ParentalGateQuestionCallback> callback)
    {
        rewardedVideoDidReceiveParentalGateQuestionEvent.Remove(callback);
    }
    static inline brisol::StaticEvent<ParentalGateQuestionCallback>
        rewardedVideoDidReceiveParentalGateQuestionEvent;

#define GAME_AD_BRIDGE_DECLARE(receiver, event, level)                                                       \
    void receiver(Ref<brisol::String> adUnitId);                                                             \
    static void add_##event(Ref<AdUnitCallback> callback)                                                    \
    {                                                                                                        \
        event.Add(callback);                                                                                 \
    }                                                                                                        \
    static void remove_##event(Ref<AdUnitCallback> callback)                                                 \
    {                                                                                                        \
        event.Remove(callback);                                                                              \
    }                                                                                                        \
    static inline brisol::StaticEvent<AdUnitCallback> event;
    GAME_AD_BRIDGE_RECEIVERS(GAME_AD_BRIDGE_DECLARE)
#undef GAME_AD_BRIDGE_DECLARE

private:
    static inline brisol::ClassStatic<Ref<AdBridgeManager>> s_Instance;
};
} // namespace Game
