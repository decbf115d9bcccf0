#pragma once
// What an interstitial custom event is: an object of a class the ad server
// names, found by name in the class registry, that loads one full-screen ad,
// shows it when asked and reports its life to its adapter. Main thread only.

#include "platform/foundation/Location.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdConfiguration;
class MPInterstitialAdControllerDelegate;
class MPInterstitialCustomEvent;

// Implemented by the interstitial adapter.
class MPInterstitialCustomEventDelegate
{
public:
    virtual ~MPInterstitialCustomEventDelegate() = default;
    virtual std::optional<foundation::Location> location() = 0;
    // `ad` is whatever object the event loaded; it is not read.
    virtual void interstitialCustomEventDidLoadAd(MPInterstitialCustomEvent& event,
                                                  const std::shared_ptr<const void>& ad) = 0;
    virtual void interstitialCustomEventDidFailToLoadAdWithError(MPInterstitialCustomEvent& event,
                                                                 const std::optional<ErrorValue>& error) = 0;
    virtual void interstitialCustomEventDidExpire(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventWillAppear(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventDidAppear(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventWillDisappear(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventDidDisappear(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventDidReceiveTapEvent(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventWillLeaveApplication(MPInterstitialCustomEvent& event) = 0;
    virtual void interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(MPInterstitialCustomEvent& event,
                                                                         const std::string& path) = 0;
    // For events that count impressions and clicks themselves.
    virtual void trackImpression() = 0;
    virtual void trackClick() = 0;
};

// What the library's own custom events may also ask.
class MPPrivateInterstitialCustomEventDelegate : public MPInterstitialCustomEventDelegate
{
public:
    virtual std::string adUnitId() = 0;
    virtual std::shared_ptr<const MPAdConfiguration> configuration() = 0;
    virtual std::shared_ptr<MPInterstitialAdControllerDelegate> interstitialDelegate() = 0;
};

class MPInterstitialCustomEvent : public MPRuntimeObject
{
public:
    // Not owned: the adapter.
    std::weak_ptr<MPInterstitialCustomEventDelegate> delegate;

    virtual void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& /*info*/) {}
    // False: the event calls the delegate's trackImpression and trackClick itself.
    virtual bool enableAutomaticImpressionAndClickTracking() { return true; }
    virtual void showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& /*root*/)
    {
    }
    virtual void dismissInterstitialAnimated(bool /*animated*/) {}
    // Optional: releases network resources and views; answers whether the
    // class implements it.
    virtual bool invalidate() { return false; }
    // True for a class still written for the retired unload callback, which
    // is never called: the library only warns about it.
    virtual bool implementsCustomEventDidUnload() const { return false; }
};
} // namespace adnexa
