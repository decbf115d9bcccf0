/*
 * A placement made from the custom data is sent with preloading on, and its callbacks are
 * translated into the rewarded-video adapter's calls. A load ends well in ContentIsReady and badly
 * in SendCompleted without content or in SendFailed. Video completion arrives through a separate
 * delegate that is set for the SDK as a whole, so the event holds that role just from
 * ContentWillAppear to ContentDidDisappear. Both the placement and the SDK refer to the event
 * weakly.
 */
#include "publisher/AdnexaSDK/CustomEvents/OfferjetRewardedVideoCustomEvent.h"

#include "publisher/AdnexaSDK/CustomEvents/MPCustomEventInfo.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
// Does the same as handleCustomEventInvalidated, for an event that is destroyed without having
// been invalidated. The placement is shared and may outlive the event. It is null when no request
// got as far as making one.
OfferjetRewardedVideoCustomEvent::~OfferjetRewardedVideoCustomEvent()
{
    if (m_Event)
        m_Event->delegate.reset();
}

void OfferjetRewardedVideoCustomEvent::requestRewardedVideoWithCustomEventInfo(
    const foundation::Dictionary& info)
{
    MPLogInfoFormat("Requesting Offerjet rewarded video");
    const std::optional<std::string> name = MPCustomEventString(info, "name");
    if (!name)
    {
        MPLogInfoFormat("Invalid Offerjet placement name specified");
        return reportLoadFailure(MPRewardedVideoError(MPRewardedVideoAdErrorInvalidCustomEvent));
    }
    // The event must already be owned by a shared_ptr: otherwise weak_from_this is empty and the
    // placement has nobody to report to. A further request replaces the earlier placement.
    m_Event = placementads::MakePlacement(*name, weak_from_this());
    // Preloading is set before the request goes out, because showing is a separate, later step.
    m_Event->SetPreload(true);
    m_Event->Send();
}

bool OfferjetRewardedVideoCustomEvent::hasAdAvailable()
{
    // Before a request with a valid name there is no placement, and the answer is false.
    return m_Event && m_Event->ContentAvailable();
}

void OfferjetRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>&)
{
    // Asked again at show time, since content that was ready at load may be gone by now. This is
    // reported as a failure to play, not to load. The test also guarantees that m_Event is not
    // null for PresentContent below.
    if (!hasAdAvailable())
    {
        MPLogInfoFormat("Failed to show Offerjet rewarded video");
        return tellAdapter(
            [&](MPRewardedVideoCustomEventDelegate& adapter)
            {
                adapter.rewardedVideoDidFailToPlayForCustomEvent(
                    *this, MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable));
            });
    }
    MPLogInfoFormat("Offerjet rewarded video will be shown");
    m_Event->PresentContent();
}

// The content may have gone while another video of the network played, so the adapter is told of
// an expiry if the placement has none left. An event without a placement counts as expired too.
void OfferjetRewardedVideoCustomEvent::handleAdPlayedForCustomEventNetwork()
{
    if (!hasAdAvailable())
        tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                    { adapter.rewardedVideoDidExpireForCustomEvent(*this); });
}

// Stops the placement's callbacks but keeps the placement, so hasAdAvailable goes on answering
// from it.
void OfferjetRewardedVideoCustomEvent::handleCustomEventInvalidated()
{
    if (m_Event)
        m_Event->delegate.reset();
}

void OfferjetRewardedVideoCustomEvent::SendCompleted(placementads::Placement&, bool contentAvailable)
{
    // Available content is not yet a loaded ad: success is reported from ContentIsReady, so
    // nothing is said here.
    if (contentAvailable)
        return;
    MPLogInfoFormat("No Offerjet rewarded videos available");
    reportLoadFailure(MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable));
}

void OfferjetRewardedVideoCustomEvent::ContentIsReady(placementads::Placement&, int)
{
    MPLogInfoFormat("Offerjet rewarded video content is ready");
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidLoadAdForCustomEvent(*this); });
}

void OfferjetRewardedVideoCustomEvent::SendFailed(placementads::Placement&, const placementads::Error& error)
{
    MPLogInfoFormat("Offerjet rewarded video request failed");
    // The SDK's own domain, code and message are passed on, unlike the other load failures, which
    // use the library's error codes.
    reportLoadFailure(ErrorValue{error.domain, error.code, error.message, nullptr, "", ""});
}

void OfferjetRewardedVideoCustomEvent::ContentWillAppear(placementads::Placement&)
{
    // The line says "did" already as the content is about to appear.
    MPLogInfoFormat("Offerjet rewarded video content did appear");
    placementads::SetVideoAdDelegate(weak_from_this());
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillAppearForCustomEvent(*this); });
}

void OfferjetRewardedVideoCustomEvent::ContentDidAppear(placementads::Placement&)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidAppearForCustomEvent(*this); });
}

void OfferjetRewardedVideoCustomEvent::ContentWillDisappear(placementads::Placement&)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillDisappearForCustomEvent(*this); });
}

void OfferjetRewardedVideoCustomEvent::ContentDidDisappear(placementads::Placement&)
{
    MPLogInfoFormat("Offerjet rewarded video content did disappear");
    // Given up before the adapter is told, so that a video delegate set by another event during
    // that callback is not wiped out.
    placementads::SetVideoAdDelegate({});
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidDisappearForCustomEvent(*this); });
}

// The callback names no placement. It belongs to this event because the event is the SDK's video
// delegate while its content is on screen.
void OfferjetRewardedVideoCustomEvent::VideoAdCompleted()
{
    MPLogInfoFormat("Offerjet rewarded video completed");
    const MPRewardedVideoReward reward =
        MPRewardedVideoReward::initWithCurrencyAmount(kMPRewardedVideoRewardCurrencyAmountUnspecified);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoShouldRewardUserForCustomEvent(*this, reward); });
}

void OfferjetRewardedVideoCustomEvent::reportLoadFailure(const ErrorValue& error)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidFailToLoadAdForCustomEvent(*this, error); });
}
} // namespace adnexa
