#pragma once
// Between the banner manager and a creative: an adapter serves one ad
// configuration, guards its load with a time-out and reports the outcome and
// the user's actions to the manager, which it does not own. Once
// unregistered it reports nothing more, so a creative that answers late is
// ignored. Main thread only.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdView;
class MPAdViewDelegate;
class MPBaseBannerAdapter;

// Implemented by the banner manager.
class MPBannerAdapterDelegate
{
public:
    virtual ~MPBannerAdapterDelegate() = default;
    virtual std::shared_ptr<MPAdView> banner() = 0;
    virtual std::shared_ptr<MPAdViewDelegate> bannerDelegate() = 0;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual int allowedNativeAdsOrientation() = 0;
    virtual std::optional<foundation::Location> location() = 0;
    // No error: a time-out, a missing class or a creative without a view.
    virtual void adapterDidFailToLoadAdWithError(MPBaseBannerAdapter& adapter,
                                                 const std::optional<ErrorValue>& error) = 0;
    virtual void adapterDidFinishLoadingAd(MPBaseBannerAdapter& adapter,
                                           const std::shared_ptr<foundation::View>& ad) = 0;
    virtual void userActionWillBeginForAdapter(MPBaseBannerAdapter& adapter) = 0;
    virtual void userActionDidFinishForAdapter(MPBaseBannerAdapter& adapter) = 0;
    virtual void userWillLeaveApplicationFromAdapter(MPBaseBannerAdapter& adapter) = 0;
    virtual void userDidTapCustomDeeplinkFromAdapter(MPBaseBannerAdapter& adapter, const std::string& path) = 0;
};

class MPBaseBannerAdapter : public std::enable_shared_from_this<MPBaseBannerAdapter>
{
public:
    // Without a time-out from the server.
    static constexpr double kDefaultTimeoutInterval = 10.0;

    explicit MPBaseBannerAdapter(std::weak_ptr<MPBannerAdapterDelegate> delegate) : m_Delegate(std::move(delegate)) {}
    virtual ~MPBaseBannerAdapter();
    MPBaseBannerAdapter(const MPBaseBannerAdapter&) = delete;
    MPBaseBannerAdapter& operator=(const MPBaseBannerAdapter&) = delete;

    virtual void unregisterDelegate() { m_Delegate.reset(); }
    // The manager's entry: keeps the configuration, starts the time-out, loads.
    void _getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration, MPSize containerSize);
    virtual void getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration,
                                        MPSize containerSize) = 0;
    void didStopLoading();
    virtual void didDisplayAd() { trackImpression(); }
    void timeout();
    virtual void rotateToOrientation(int orientation);
    void trackImpression();
    void trackClick();

    std::shared_ptr<MPBannerAdapterDelegate> delegate() const { return m_Delegate.lock(); }
    const std::shared_ptr<const MPAdConfiguration>& configuration() const { return m_Configuration; }
    const std::shared_ptr<MPTimer>& timeoutTimer() const { return m_TimeoutTimer; }

protected:
    std::shared_ptr<const MPAdConfiguration> m_Configuration;

private:
    void startTimeoutTimer();

    std::weak_ptr<MPBannerAdapterDelegate> m_Delegate;
    std::shared_ptr<MPTimer> m_TimeoutTimer;
};
} // namespace adnexa
