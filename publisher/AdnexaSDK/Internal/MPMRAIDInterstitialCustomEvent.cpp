/*
 * Builds the MRAID interstitial controller with the adapter's configuration, keeps it as this
 * event's interstitial and starts its load, whose outcome comes back through the view controller
 * delegate.
 */
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"

namespace adnexa
{
void MPMRAIDInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(
    const foundation::Dictionary& /*info*/)
{
    MPLogInfoFormat("Loading Adnexa MRAID interstitial");
    const std::shared_ptr<MPPrivateInterstitialCustomEventDelegate> adapter = privateDelegate();
    const std::shared_ptr<MPMRAIDInterstitialViewController> interstitial =
        MPInstanceProvider::sharedProvider().buildMPMRAIDInterstitialViewControllerWithDelegateConfiguration(
            asViewControllerDelegate(), adapter ? adapter->configuration() : nullptr);
    // Stored before the load starts, so a result that came at once would find the controller in
    // place, and it outlives this call.
    m_Interstitial = interstitial;
    interstitial->setCloseButtonStyle(MPInterstitialCloseButtonStyleAlwaysHidden);
    interstitial->startLoading();
}
} // namespace adnexa
