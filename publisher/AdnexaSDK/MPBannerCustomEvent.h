#pragma once
// What a banner custom event is: an object of a class the ad server names,
// found by name in the class registry, that loads one kind of creative and
// reports to its adapter. After `requestAdWithSize` it calls exactly one of
// the delegate's load operations; it reports the user's actions on the
// creative as they happen. Main thread only.

#include "platform/foundation/Location.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdConfiguration;
class MPAdViewDelegate;
class MPBannerCustomEvent;

// Implemented by the banner adapter.
class MPBannerCustomEventDelegate
{
public:
    virtual ~MPBannerCustomEventDelegate() = default;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual std::optional<foundation::Location> location() = 0;
    // A missing view counts as a failure.
    virtual void bannerCustomEventDidLoadAd(MPBannerCustomEvent& event, const std::shared_ptr<foundation::View>& ad) = 0;
    virtual void bannerCustomEventDidFailToLoadAdWithError(MPBannerCustomEvent& event,
                                                           const std::optional<ErrorValue>& error) = 0;
    virtual void bannerCustomEventWillBeginAction(MPBannerCustomEvent& event) = 0;
    virtual void bannerCustomEventDidFinishAction(MPBannerCustomEvent& event) = 0;
    virtual void bannerCustomEventWillLeaveApplication(MPBannerCustomEvent& event) = 0;
    virtual void bannerCustomEventDidReceiveCustomDeeplinkTapEvent(MPBannerCustomEvent& event,
                                                                   const std::string& path) = 0;
    // For events that count impressions and clicks themselves; not limited
    // to once.
    virtual void trackImpression() = 0;
    virtual void trackClick() = 0;
};

// What the library's own custom events may also ask.
class MPPrivateBannerCustomEventDelegate : public MPBannerCustomEventDelegate
{
public:
    virtual std::string adUnitId() = 0;
    virtual std::shared_ptr<const MPAdConfiguration> configuration() = 0;
    virtual std::shared_ptr<MPAdViewDelegate> bannerDelegate() = 0;
};

class MPBannerCustomEvent : public MPRuntimeObject
{
public:
    // Not owned: the adapter.
    std::weak_ptr<MPBannerCustomEventDelegate> delegate;

    virtual void requestAdWithSize(MPSize /*size*/, const foundation::Dictionary& /*customEventInfo*/) {}
    // The creative is now on screen.
    virtual void didDisplayAd() {}
    // False: the event calls the delegate's trackImpression and trackClick itself.
    virtual bool enableAutomaticImpressionAndClickTracking() { return true; }
    virtual void rotateToOrientation(int /*orientation*/) {}
    // Optional: releases network resources and views. Like every optional
    // operation of the library, it answers whether the class implements it.
    virtual bool invalidate() { return false; }
};
} // namespace adnexa
