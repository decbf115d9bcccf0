#pragma once
// One ad unit's interstitial request: asks the ad server for a
// configuration, lets an adapter load the custom event it names, follows the
// failover URL when that fails, and reports load, appearance, disappearance,
// expiry and taps to its controller. A loaded interstitial stays ready until
// it has been shown and dismissed or its custom event expires it. Main
// thread only.
//
// One load ends in exactly one outcome: only the current adapter is heard,
// a failed or timed-out adapter stops being current before the failover
// request goes out (a time-out does not stop a custom event, which may still
// answer), and only the current adapter's first load outcome counts. So the
// adapter that made the manager ready is the one that is shown.

#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPBaseInterstitialAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialAdManagerDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPInterstitialAdManager : public MPAdServerCommunicatorDelegate,
                                public MPInterstitialAdapterDelegate,
                                public std::enable_shared_from_this<MPInterstitialAdManager>
{
public:
    static std::shared_ptr<MPInterstitialAdManager>
    initWithDelegate(std::weak_ptr<MPInterstitialAdManagerDelegate> delegate);
    ~MPInterstitialAdManager() override;
    MPInterstitialAdManager(const MPInterstitialAdManager&) = delete;
    MPInterstitialAdManager& operator=(const MPInterstitialAdManager&) = delete;

    // Ready already: the delegate hears of the load at once, inside the call.
    void loadInterstitialWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                      const std::optional<foundation::Location>& location, bool testing);
    // Only while ready.
    void presentInterstitialFromViewController(const std::shared_ptr<foundation::ViewController>& controller);
    void dismissInterstitialAnimated(bool animated);

    bool loading() const { return m_Loading; }
    bool ready() const { return m_Ready; }
    void clearDelegate() { m_Delegate.reset(); }
    const std::shared_ptr<MPBaseInterstitialAdapter>& adapter() const { return m_Adapter; }
    // The current one is unregistered first, so its late calls reach nobody.
    void setAdapter(const std::shared_ptr<MPBaseInterstitialAdapter>& adapter);

    // MPAdServerCommunicatorDelegate
    void communicatorDidReceiveAdConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration) override;
    void communicatorDidFailWithError(const ErrorValue& error) override;

    // MPInterstitialAdapterDelegate
    std::shared_ptr<MPInterstitialAdController> interstitialAdController() override;
    std::shared_ptr<MPInterstitialAdControllerDelegate> interstitialDelegate() override;
    std::optional<foundation::Location> location() override;
    void adapterDidFinishLoadingAd(MPBaseInterstitialAdapter& adapter) override;
    void adapterDidFailToLoadAdWithError(MPBaseInterstitialAdapter& adapter,
                                         const std::optional<ErrorValue>& error) override;
    void interstitialWillAppearForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialDidAppearForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialWillDisappearForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialDidDisappearForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialDidExpireForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialDidReceiveTapEventForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialWillLeaveApplicationForAdapter(MPBaseInterstitialAdapter& adapter) override;
    void interstitialDidReceiveCustomDeeplinkTapEventForAdapter(MPBaseInterstitialAdapter& adapter,
                                                                const std::string& path) override;

private:
    explicit MPInterstitialAdManager(std::weak_ptr<MPInterstitialAdManagerDelegate> delegate)
        : m_Delegate(std::move(delegate))
    {
    }
    // Refused, with a warning, while loading.
    void loadAdWithURL(const std::string& url);
    // After a failed adapter: cut loose, not ready, not loading, then the
    // failover request.
    void failOver();
    // Only the current adapter's first load outcome counts.
    bool isLoadingAdapter(const MPBaseInterstitialAdapter& adapter) const;
    void reportFailure(const ErrorValue& error);
    std::string adUnitIdForLog();

    std::weak_ptr<MPInterstitialAdManagerDelegate> m_Delegate;
    std::shared_ptr<MPAdServerCommunicator> m_Communicator;
    std::shared_ptr<MPBaseInterstitialAdapter> m_Adapter;
    std::shared_ptr<const MPAdConfiguration> m_Configuration;
    bool m_Loading = false;
    bool m_Ready = false;
    int m_FailoversInLoad = 0;
};
} // namespace adnexa
