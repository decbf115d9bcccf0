#pragma once
// What the ad server's own interstitial custom events share: each shows its
// creative in one of the library's interstitial view controllers, owns that
// controller until it has disappeared, and passes each of its events on to
// the adapter with a log line that names the kind of creative. Main thread
// only.

#include "publisher/AdnexaSDK/Internal/MPInterstitialViewController.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPInterstitialViewControllerCustomEvent
    : public MPInterstitialCustomEvent,
      public MPInterstitialViewControllerDelegate,
      public std::enable_shared_from_this<MPInterstitialViewControllerCustomEvent>
{
public:
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;
    void dismissInterstitialAnimated(bool animated) override;
    const std::shared_ptr<MPInterstitialViewController>& interstitial() const { return m_Interstitial; }

    // The view controller's delegate.
    std::string adUnitId() override;
    std::optional<foundation::Location> location() override;
    void interstitialDidLoadAd(MPInterstitialViewController& interstitial) override;
    void interstitialDidFailToLoadAd(MPInterstitialViewController& interstitial) override;
    void interstitialWillAppear(MPInterstitialViewController& interstitial) override;
    void interstitialDidAppear(MPInterstitialViewController& interstitial) override;
    void interstitialWillDisappear(MPInterstitialViewController& interstitial) override;
    void interstitialDidDisappear(MPInterstitialViewController& interstitial) override;
    void interstitialDidReceiveTapEvent(MPInterstitialViewController& interstitial) override;
    void interstitialWillLeaveApplication(MPInterstitialViewController& interstitial) override;
    void interstitialDidReceiveCustomDeeplinkTapEvent(MPInterstitialViewController& interstitial,
                                                      const std::string& path) override;

protected:
    // How the log lines name the event: "Adnexa HTML interstitial" gives
    // "Adnexa HTML interstitial did load"; the deep-link line has a name of
    // its own.
    MPInterstitialViewControllerCustomEvent(std::string logName, std::string deeplinkLogName)
        : m_LogName(std::move(logName)), m_DeeplinkLogName(std::move(deeplinkLogName))
    {
    }

    std::shared_ptr<MPPrivateInterstitialCustomEventDelegate> privateDelegate() const;
    std::shared_ptr<MPInterstitialViewControllerDelegate> asViewControllerDelegate()
    {
        return std::static_pointer_cast<MPInterstitialViewControllerDelegate>(shared_from_this());
    }

    std::shared_ptr<MPInterstitialViewController> m_Interstitial;

private:
    std::string m_LogName;
    std::string m_DeeplinkLogName;
};
} // namespace adnexa
