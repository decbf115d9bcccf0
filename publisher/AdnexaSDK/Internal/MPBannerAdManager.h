#pragma once
// A banner's request cycle: asks the ad server for an ad, hands the answer to
// an adapter, shows the new creative once it is ready (while the user is not
// in an ad action), refreshes on the server's interval, pauses in the
// background and follows the server's failover URL when a creative fails.
// The shown creative stays while the next one loads. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPBannerAdManagerDelegate.h"
#include "publisher/AdnexaSDK/Internal/MPBaseBannerAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPBannerAdManager : public MPAdServerCommunicatorDelegate,
                          public MPBannerAdapterDelegate,
                          public std::enable_shared_from_this<MPBannerAdManager>
{
public:
    // After a failed request, when the next attempt is made.
    static constexpr double kFailedRequestRefreshInterval = 60.0;

    static std::shared_ptr<MPBannerAdManager> initWithDelegate(std::weak_ptr<MPBannerAdManagerDelegate> delegate);
    ~MPBannerAdManager() override;
    MPBannerAdManager(const MPBannerAdManager&) = delete;
    MPBannerAdManager& operator=(const MPBannerAdManager&) = delete;

    bool loading() const;
    // Refused, with a warning, while loading.
    void loadAd();
    void forceRefreshAd();
    void rotateToOrientation(int orientation);
    void startAutomaticallyRefreshingContents();
    void stopAutomaticallyRefreshingContents();
    void refreshTimerDidFire();

    void clearDelegate() { m_Delegate.reset(); }
    const std::shared_ptr<MPTimer>& refreshTimer() const { return m_RefreshTimer; }
    const std::shared_ptr<MPBaseBannerAdapter>& onscreenAdapter() const { return m_OnscreenAdapter; }
    const std::shared_ptr<MPBaseBannerAdapter>& requestingAdapter() const { return m_RequestingAdapter; }
    bool adActionInProgress() const { return m_AdActionInProgress; }

    // MPAdServerCommunicatorDelegate
    void communicatorDidReceiveAdConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration) override;
    void communicatorDidFailWithError(const ErrorValue& error) override;

    // MPBannerAdapterDelegate
    std::shared_ptr<MPAdView> banner() override;
    std::shared_ptr<MPAdViewDelegate> bannerDelegate() override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    int allowedNativeAdsOrientation() override;
    std::optional<foundation::Location> location() override;
    void adapterDidFailToLoadAdWithError(MPBaseBannerAdapter& adapter, const std::optional<ErrorValue>& error) override;
    void adapterDidFinishLoadingAd(MPBaseBannerAdapter& adapter, const std::shared_ptr<foundation::View>& ad) override;
    void userActionWillBeginForAdapter(MPBaseBannerAdapter& adapter) override;
    void userActionDidFinishForAdapter(MPBaseBannerAdapter& adapter) override;
    void userWillLeaveApplicationFromAdapter(MPBaseBannerAdapter& adapter) override;
    void userDidTapCustomDeeplinkFromAdapter(MPBaseBannerAdapter& adapter, const std::string& path) override;

private:
    explicit MPBannerAdManager(std::weak_ptr<MPBannerAdManagerDelegate> delegate);
    void startObservingApplication();
    void loadAdWithURL(const std::optional<std::string>& url);
    // Starts a new load: its failovers are counted from zero.
    void beginLoad();
    void failOver();
    void scheduleRefreshTimer();
    void pauseRefreshTimer();
    void applicationWillEnterForeground();
    void applicationDidEnterBackground();
    bool requestingAdapterIsReadyToBePresented() const { return m_RequestingAdapterAdContentView != nullptr; }
    void presentRequestingAdapter();
    void didFailToLoadAdapterWithError(const ErrorValue& error);
    void dropRequestingAdapter();
    std::string adUnitIdForLog() const;

    std::weak_ptr<MPBannerAdManagerDelegate> m_Delegate;
    std::shared_ptr<MPAdServerCommunicator> m_Communicator;
    std::shared_ptr<MPBaseBannerAdapter> m_OnscreenAdapter;
    std::shared_ptr<MPBaseBannerAdapter> m_RequestingAdapter;
    std::shared_ptr<foundation::View> m_RequestingAdapterAdContentView;
    std::shared_ptr<const MPAdConfiguration> m_RequestingConfiguration;
    std::shared_ptr<MPTimer> m_RefreshTimer;
    bool m_AdActionInProgress = false;
    bool m_AutomaticallyRefreshesContents = true;
    bool m_HasRequestedAtLeastOneAd = false;
    int m_CurrentOrientation = 0;
    int m_FailoversInLoad = 0;
};
} // namespace adnexa
