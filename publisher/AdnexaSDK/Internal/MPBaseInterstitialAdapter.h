#pragma once
// Between the interstitial manager and a custom event: an adapter serves one
// ad configuration, guards its load with a time-out and reports the load and
// the interstitial's life to the manager, which it does not own. Once
// unregistered it reports nothing more. Main thread only.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPBaseInterstitialAdapter;
class MPInterstitialAdController;
class MPInterstitialAdControllerDelegate;

// Implemented by the interstitial manager.
class MPInterstitialAdapterDelegate
{
public:
    virtual ~MPInterstitialAdapterDelegate() = default;
    virtual std::shared_ptr<MPInterstitialAdController> interstitialAdController() = 0;
    virtual std::shared_ptr<MPInterstitialAdControllerDelegate> interstitialDelegate() = 0;
    virtual std::optional<foundation::Location> location() = 0;
    virtual void adapterDidFinishLoadingAd(MPBaseInterstitialAdapter& adapter) = 0;
    // No error: a time-out or a missing class.
    virtual void adapterDidFailToLoadAdWithError(MPBaseInterstitialAdapter& adapter,
                                                 const std::optional<ErrorValue>& error) = 0;
    virtual void interstitialWillAppearForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialDidAppearForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialWillDisappearForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialDidDisappearForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialDidExpireForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialDidReceiveTapEventForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialWillLeaveApplicationForAdapter(MPBaseInterstitialAdapter& adapter) = 0;
    virtual void interstitialDidReceiveCustomDeeplinkTapEventForAdapter(MPBaseInterstitialAdapter& adapter,
                                                                        const std::string& path) = 0;
};

class MPBaseInterstitialAdapter : public std::enable_shared_from_this<MPBaseInterstitialAdapter>
{
public:
    // Without a time-out from the server.
    static constexpr double kDefaultTimeoutInterval = 30.0;

    explicit MPBaseInterstitialAdapter(std::weak_ptr<MPInterstitialAdapterDelegate> delegate)
        : m_Delegate(std::move(delegate))
    {
    }
    virtual ~MPBaseInterstitialAdapter();
    MPBaseInterstitialAdapter(const MPBaseInterstitialAdapter&) = delete;
    MPBaseInterstitialAdapter& operator=(const MPBaseInterstitialAdapter&) = delete;

    virtual void unregisterDelegate() { m_Delegate.reset(); }
    // The manager's entry: keeps the configuration, starts the time-out, loads.
    void _getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration);
    virtual void getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration) = 0;
    virtual void showInterstitialFromViewController(const std::shared_ptr<foundation::ViewController>& controller) = 0;
    virtual void dismissInterstitialAnimated(bool animated) = 0;
    void didStopLoading();
    void timeout();
    void trackImpression();
    void trackClick();

    std::shared_ptr<MPInterstitialAdapterDelegate> delegate() const { return m_Delegate.lock(); }
    const std::shared_ptr<MPTimer>& timeoutTimer() const { return m_TimeoutTimer; }

protected:
    std::shared_ptr<const MPAdConfiguration> m_Configuration;

private:
    void startTimeoutTimer();

    std::weak_ptr<MPInterstitialAdapterDelegate> m_Delegate;
    std::shared_ptr<MPTimer> m_TimeoutTimer;
};
} // namespace adnexa
