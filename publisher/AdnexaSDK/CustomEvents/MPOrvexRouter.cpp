/*
 * Requests and presentations from the custom events go down to the engineads SDK here, and the
 * SDK's callbacks come back up to one weakly held delegate. An accepted request or presentation
 * installs the delegate it was given; a refused one answers that delegate directly and leaves the
 * current one in place. The busy flag rises in a presentation and falls in DidHide or FetchFailed.
 */
#include "publisher/AdnexaSDK/CustomEvents/MPOrvexRouter.h"

#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
namespace
{
// Returned by reference so that a request and forgetSDKStarted change the same flag. It belongs to
// the process, not to a router object.
bool& SDKStarted()
{
    static bool started = false;
    return started;
}

ErrorValue RouterError()
{
    return MPRewardedVideoError(MPRewardedVideoAdErrorNoAdapter);
}
} // namespace

std::shared_ptr<MPOrvexRouter> MPOrvexRouter::sharedRouter()
{
    return MPInstanceProvider::sharedProvider().sharedMPOrvexRouter();
}

void MPOrvexRouter::forgetSDKStarted()
{
    SDKStarted() = false;
}

void MPOrvexRouter::requestRewardedVideoAdWithGameIdZoneIdDelegate(
    const std::string& gameId, const std::string& zoneId,
    const std::shared_ptr<MPOrvexRouterDelegate>& delegate)
{
    if (m_IsAdPlaying)
        return delegate->orvexAdsDidFailWithError(RouterError());
    // Set before the SDK is started, so that a callback made from inside Start already reaches
    // this delegate.
    m_Delegate = delegate;
    if (!SDKStarted())
    {
        SDKStarted() = true;
        engineads::Start(gameId, weak_from_this());
    }
    // An ad that is already there is reported before this call returns; otherwise the answer comes
    // through FetchCompleted or FetchFailed.
    if (isAdAvailableForZoneId(zoneId))
        delegate->orvexAdsFetchCompleted();
}

// More than a query: asking for zone "a" and then for zone "b" leaves "b" selected in the SDK. An
// empty zone leaves the selection as it was.
bool MPOrvexRouter::isAdAvailableForZoneId(const std::string& zoneId)
{
    if (!zoneId.empty())
        engineads::SetZone(zoneId);
    return engineads::CanShow() && engineads::CanShowAds();
}

void MPOrvexRouter::presentRewardedVideoAdFromViewControllerZoneIdSettingsDelegate(
    const std::shared_ptr<foundation::ViewController>& controller, const std::string& zoneId,
    const std::shared_ptr<OrvexAdsInstanceMediationSettings>& settings,
    const std::shared_ptr<MPOrvexRouterDelegate>& delegate)
{
    // The busy test comes first, so a call refused during a video does not touch the SDK's zone.
    // When the check passes, it has also selected the zone for Show.
    if (m_IsAdPlaying || !isAdAvailableForZoneId(zoneId))
        return delegate->orvexAdsDidFailWithError(RouterError());
    m_IsAdPlaying = true;
    m_Delegate = delegate;
    engineads::SetViewController(controller);
    if (settings && !settings->userIdentifier.empty())
        engineads::Show(engineads::ShowOptions{{"sid", settings->userIdentifier}});
    else
        engineads::Show(std::nullopt);
}

void MPOrvexRouter::clearDelegate(const MPOrvexRouterDelegate* delegate)
{
    // An event calling from its destructor can no longer be locked, so it arrives here as null and
    // the stale pointer is dropped. If another event has taken over meanwhile, its pointer differs
    // and it stays.
    const std::shared_ptr<MPOrvexRouterDelegate> current = m_Delegate.lock();
    if (!current || current.get() == delegate)
        m_Delegate.reset();
}

void MPOrvexRouter::VideoCompleted(const std::string& rewardItemKey, bool skipped)
{
    tellDelegate([&](MPOrvexRouterDelegate& d) { d.orvexAdsVideoCompletedSkipped(rewardItemKey, skipped); });
}

void MPOrvexRouter::WillShow()
{
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsWillShow(); });
}

void MPOrvexRouter::DidShow()
{
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsDidShow(); });
}

void MPOrvexRouter::WillHide()
{
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsWillHide(); });
}

void MPOrvexRouter::DidHide()
{
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsDidHide(); });
    m_IsAdPlaying = false;
}

void MPOrvexRouter::WillLeaveApplication()
{
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsWillLeaveApplication(); });
}

void MPOrvexRouter::FetchCompleted()
{
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsFetchCompleted(); });
}

void MPOrvexRouter::FetchFailed()
{
    // The SDK's only failure callback also ends a show it could not start:
    // without this, every later request would be refused as busy.
    m_IsAdPlaying = false;
    tellDelegate([](MPOrvexRouterDelegate& d) { d.orvexAdsDidFailWithError(RouterError()); });
}
} // namespace adnexa
