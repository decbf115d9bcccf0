/*
 * Loads an HTML interstitial in a view controller built for the ad's orientation and counts its
 * impression when it appears. The request takes the configuration from the adapter, and the base
 * class supplies the delegate that the controller reports to.
 */
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
void MPHTMLInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(
    const foundation::Dictionary& /*info*/)
{
    MPLogInfoFormat("Loading Adnexa HTML interstitial");
    const std::shared_ptr<MPPrivateInterstitialCustomEventDelegate> adapter = privateDelegate();
    const std::shared_ptr<const MPAdConfiguration> configuration =
        adapter ? adapter->configuration() : nullptr;
    MPLogTraceFormat("Loading HTML interstitial with source: %@",
                     configuration ? std::string(configuration->adResponseHTMLString()) : std::string());
    // Without a configuration the orientation type falls back to 2. The controller is stored
    // before loading starts, so the field is already set if the load reports back at once.
    const std::shared_ptr<MPHTMLInterstitialViewController> interstitial =
        MPInstanceProvider::sharedProvider().buildMPHTMLInterstitialViewControllerWithDelegate(
            asViewControllerDelegate(),
            configuration ? static_cast<unsigned>(configuration->orientationType) : 2u);
    m_Interstitial = interstitial;
    interstitial->loadConfiguration(configuration);
}

void MPHTMLInterstitialCustomEvent::interstitialDidAppear(MPInterstitialViewController& interstitial)
{
    MPInterstitialViewControllerCustomEvent::interstitialDidAppear(interstitial);
    const auto adapter = delegate.lock();
    if (adapter && !m_TrackedImpression)
    {
        // Set before the call, so an appearance reported again, even from within trackImpression,
        // counts nothing more. With the adapter gone the flag stays false.
        m_TrackedImpression = true;
        adapter->trackImpression();
    }
}
} // namespace adnexa
