#pragma once
// A banner: a view the game's ad bridge places in its view tree for one ad
// unit. Its manager requests ads, shows each creative inside it as its
// content view, refreshes on the server's interval and reports to the view's
// delegate. Main thread only.
//
// Optional delegate operations answer whether the delegate implements them:
// the base forms do nothing and answer false, so the view knows whether the
// delegate was there to hear.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPBannerAdManagerDelegate.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdView;
class MPBannerAdManager;

class MPAdViewDelegate
{
public:
    virtual ~MPAdViewDelegate() = default;
    // Where the creative presents full-screen content from.
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;

    virtual bool adViewDidLoadAd(MPAdView& /*view*/) { return false; }
    virtual bool adViewDidFailToLoadAd(MPAdView& /*view*/) { return false; }
    virtual bool adViewDidReceiveCustomDeeplinkTapEvent(MPAdView& /*view*/, const std::string& /*path*/)
    {
        return false;
    }
    virtual bool willPresentModalViewForAd(MPAdView& /*view*/) { return false; }
    virtual bool didDismissModalViewForAd(MPAdView& /*view*/) { return false; }
    virtual bool willLeaveApplicationFromAd(MPAdView& /*view*/) { return false; }
    // The ad asks to be closed (a creative's close command).
    virtual bool adViewShouldClose(MPAdView& /*view*/) { return false; }
};

class MPAdView : public foundation::View,
                 public MPBannerAdManagerDelegate,
                 public std::enable_shared_from_this<MPAdView>
{
public:
    // At the origin with `size`; without an ad unit id, the settings' default
    // test ad unit.
    static std::shared_ptr<MPAdView> initWithAdUnitId(const std::optional<std::string>& adUnitId, MPSize size);
    ~MPAdView() override;

    void loadAd();
    void refreshAd() { loadAd(); }
    void forceRefreshAd();
    void stopAutomaticallyRefreshingContents();
    void startAutomaticallyRefreshingContents();
    void rotateToOrientation(int orientation);
    void lockNativeAdsToOrientation(int orientation) { allowedNativeAdOrientation = orientation; }
    void unlockNativeAdsOrientation() { allowedNativeAdOrientation = 0; }

    // The content view's size, or the creation size without one.
    MPSize adContentViewSize() const;
    const std::shared_ptr<foundation::View>& adContentView() const { return m_AdContentView; }
    void setAdContentView(const std::shared_ptr<foundation::View>& view);
    const std::shared_ptr<MPBannerAdManager>& adManager() const { return m_AdManager; }

    // MPBannerAdManagerDelegate
    std::string adUnitId() override { return m_AdUnitId; }
    int allowedNativeAdsOrientation() override { return allowedNativeAdOrientation; }
    std::shared_ptr<MPAdView> banner() override { return shared_from_this(); }
    std::shared_ptr<MPAdViewDelegate> bannerDelegate() override { return delegate.lock(); }
    MPSize containerSize() override { return originalSize; }
    std::string keywords() override { return m_Keywords; }
    std::optional<foundation::Location> location() override { return m_Location; }
    bool isTesting() override { return testing; }
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void invalidateContentView() override { setAdContentView(nullptr); }
    void managerDidLoadAd(const std::shared_ptr<foundation::View>& ad) override;
    void managerDidFailToLoadAd() override;
    void userActionWillBegin() override;
    void userActionDidFinish() override;
    void userWillLeaveApplication() override;
    void userDidTapCustomDeeplink(const std::string& path) override;

    void setAdUnitId(const std::string& adUnitId) { m_AdUnitId = adUnitId; }
    void setKeywords(const std::string& keywords) { m_Keywords = keywords; }
    void setLocation(const std::optional<foundation::Location>& location) { m_Location = location; }

    std::weak_ptr<MPAdViewDelegate> delegate;
    bool testing = false;
    MPSize originalSize;
    int allowedNativeAdOrientation = 0;

private:
    explicit MPAdView(const foundation::Rect& frame) : foundation::View(frame) {}

    std::string m_AdUnitId;
    std::string m_Keywords;
    std::optional<foundation::Location> m_Location;
    std::shared_ptr<MPBannerAdManager> m_AdManager;
    std::shared_ptr<foundation::View> m_AdContentView;
};
} // namespace adnexa
