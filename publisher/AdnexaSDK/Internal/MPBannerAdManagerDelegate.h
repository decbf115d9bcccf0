/*
 * A pure interface without state: one part of its methods answers questions about the ad view, the
 * other part receives load results and user actions. MPBannerAdManager keeps the implementer
 * through a weak pointer, so the implementer must be owned by a shared_ptr and may go away while a
 * load is running.
 */
#pragma once
// What the banner manager asks of its banner view and tells it.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
// Forward declarations are enough here, as both classes appear only inside shared_ptr.
class MPAdView;
class MPAdViewDelegate;

class MPBannerAdManagerDelegate
{
public:
    virtual ~MPBannerAdManagerDelegate() = default;
    virtual std::string adUnitId() = 0;
    virtual int allowedNativeAdsOrientation() = 0;
    virtual std::shared_ptr<MPAdView> banner() = 0;
    virtual std::shared_ptr<MPAdViewDelegate> bannerDelegate() = 0;
    virtual MPSize containerSize() = 0;
    virtual std::string keywords() = 0;
    // An empty optional stands for having no location to give.
    virtual std::optional<foundation::Location> location() = 0;
    virtual bool isTesting() = 0;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual void invalidateContentView() = 0;
    virtual void managerDidLoadAd(const std::shared_ptr<foundation::View>& ad) = 0;
    virtual void managerDidFailToLoadAd() = 0;
    virtual void userActionWillBegin() = 0;
    virtual void userActionDidFinish() = 0;
    virtual void userWillLeaveApplication() = 0;
    virtual void userDidTapCustomDeeplink(const std::string& path) = 0;
};
} // namespace adnexa
