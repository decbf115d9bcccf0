/*
 * Stands between the rewarded video adapter and the interstitial view controller that plays the
 * creative. A request builds and loads the controller, whose callbacks come back here and go on to
 * the adapter as rewarded video reports through tellAdapter. Two flags steer the rest: one says
 * whether an ad can be shown, the other whether the ad was taken off the screen for a parental
 * gate question. The gate's answers use the second flag to decide how the ad continues.
 */
#include "publisher/AdnexaSDK/Internal/MPAdnexaRewardedVideoCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
// Null when the delegate is gone and also when it does not implement the private interface, so the
// callers need a fallback: configuration() then gives null and adUnitId() an empty string.
std::shared_ptr<MPPrivateRewardedVideoCustomEventDelegate>
MPAdnexaRewardedVideoCustomEvent::privateDelegate() const
{
    return std::dynamic_pointer_cast<MPPrivateRewardedVideoCustomEventDelegate>(delegate.lock());
}

std::shared_ptr<const MPAdConfiguration> MPAdnexaRewardedVideoCustomEvent::configuration() const
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->configuration() : nullptr;
}

std::string MPAdnexaRewardedVideoCustomEvent::adUnitId()
{
    const auto adapter = privateDelegate();
    return adapter ? adapter->adUnitId() : std::string();
}

// The event must already be owned by a shared_ptr, since shared_from_this supplies the
// controller's delegate. The configuration comes from the adapter and is null without one; the
// info dictionary is not read.
void MPAdnexaRewardedVideoCustomEvent::requestRewardedVideoWithCustomEventInfo(
    const foundation::Dictionary& /*info*/)
{
    MPLogInfoFormat("Loading Adnexa rewarded video");
    m_Interstitial =
        MPInstanceProvider::sharedProvider().buildMPMRAIDInterstitialViewControllerWithDelegateConfiguration(
            std::static_pointer_cast<MPInterstitialViewControllerDelegate>(shared_from_this()), configuration());
    m_Interstitial->setCloseButtonStyle(MPInterstitialCloseButtonStyleAlwaysHidden);
    m_Interstitial->startLoading();
}

// The controller is kept beyond this call because a cancelled parental gate presents the ad from
// it again. The available flag stays true while the ad is on screen and is cleared when it
// disappears.
void MPAdnexaRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    m_ViewController = controller;
    m_ViewControllerIsVisible = true;
    // Both are needed: the controller exists from the request on, but the flag turns true only
    // once it has loaded. Presenting earlier ends in the "no ads available" report below.
    if (m_AdAvailable && m_Interstitial)
        return m_Interstitial->presentInterstitialFromViewController(controller);
    MPLogInfoFormat("Failed to show Adnexa rewarded video");
    tellAdapter(
        [&](MPRewardedVideoCustomEventDelegate& adapter)
        {
            adapter.rewardedVideoDidFailToPlayForCustomEvent(
                *this, MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable));
        });
}

// False also when there is no view controller, so a false answer does not prove that the question
// was answered wrongly.
bool MPAdnexaRewardedVideoCustomEvent::checkParentalGateAnswer(const std::string& answer)
{
    return m_Interstitial && m_Interstitial->checkParentalGateAnswer(answer);
}

void MPAdnexaRewardedVideoCustomEvent::interstitialDidLoadAd(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa rewarded video did load");
    // Set before the report, so an adapter that asks hasAdAvailable() from inside it already gets
    // true.
    m_AdAvailable = true;
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidLoadAdForCustomEvent(*this); });
}

void MPAdnexaRewardedVideoCustomEvent::interstitialDidFailToLoadAd(
    MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa rewarded video failed to load");
    m_AdAvailable = false;
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidFailToLoadAdForCustomEvent(*this, ErrorValue{}); });
}

void MPAdnexaRewardedVideoCustomEvent::interstitialWillAppear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa rewarded video will appear");
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillAppearForCustomEvent(*this); });
}

void MPAdnexaRewardedVideoCustomEvent::interstitialDidAppear(MPInterstitialViewController& /*interstitial*/)
{
    MPLogInfoFormat("Adnexa rewarded video did appear");
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidAppearForCustomEvent(*this); });
}

void MPAdnexaRewardedVideoCustomEvent::interstitialWillDisappear(MPInterstitialViewController& /*interstitial*/)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillDisappearForCustomEvent(*this); });
}

void MPAdnexaRewardedVideoCustomEvent::interstitialDidDisappear(MPInterstitialViewController& /*interstitial*/)
{
    // Cleared before the adapter is told, so during the report this event no longer offers the
    // finished ad.
    m_AdAvailable = false;
    // The view controller is inside its own callback: it lives until the
    // turn ends.
    if (m_Interstitial)
        MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_Interstitial);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidDisappearForCustomEvent(*this); });
    m_Interstitial.reset();
    m_ViewController.reset();
}

void MPAdnexaRewardedVideoCustomEvent::interstitialDidReceiveTapEvent(
    MPInterstitialViewController& /*interstitial*/)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidReceiveTapEventForCustomEvent(*this); });
}

void MPAdnexaRewardedVideoCustomEvent::interstitialWillLeaveApplication(
    MPInterstitialViewController& /*interstitial*/)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillLeaveApplicationForCustomEvent(*this); });
}

// Custom deeplink taps end here: the adapter gets no report of them.
void MPAdnexaRewardedVideoCustomEvent::interstitialDidReceiveCustomDeeplinkTapEvent(
    MPInterstitialViewController& /*interstitial*/, const std::string& /*path*/)
{
}

// Without a configuration the user is still reported as rewarded, but with an amount of 0. The
// reward is read when the video ends, not when it was requested.
bool MPAdnexaRewardedVideoCustomEvent::interstitialRewardedVideoEnded()
{
    MPLogInfoFormat("Adnexa rewarded video finished playing.");
    const std::shared_ptr<const MPAdConfiguration> served = configuration();
    const MPRewardedVideoReward reward =
        served ? served->rewardedVideoReward : MPRewardedVideoReward::initWithCurrencyAmount(0);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoShouldRewardUserForCustomEvent(*this, reward); });
    return true;
}

// The question goes to the adapter for every gate type, a missing one as an empty text. Only types
// 1 and 3 also take the ad off the screen; with type 2, for example, the visible flag stays true
// and a correct answer goes straight on to the click.
bool MPAdnexaRewardedVideoCustomEvent::parentalGateShouldAppear(const std::optional<std::string>& question)
{
    const int gateType = MPRewardedVideo::getParentalGateType();
    if ((gateType == 1 || gateType == 3) && m_Interstitial)
    {
        // The game draws the question over its own screen.
        m_ViewControllerIsVisible = false;
        m_Interstitial->hideViewController();
    }
    const std::string text = question.value_or("");
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(*this, text); });
    return true;
}

// Two ways lead to the destination: an ad still on screen advances to its click at once, while a
// hidden one is shown again first, with true asking for the click afterwards. The adapter hears of
// the success and then of leaving the application, in that order, even if no view controller is
// left.
bool MPAdnexaRewardedVideoCustomEvent::parentalGateWasSucceded(int /*value*/)
{
    if (m_Interstitial)
    {
        if (m_ViewControllerIsVisible)
            m_Interstitial->advanceToClick();
        else
            // The destination opens once the ad is back.
            m_Interstitial->reShowViewController(true);
    }
    tellAdapter(
        [&](MPRewardedVideoCustomEventDelegate& adapter)
        {
            adapter.rewardedVideoParentalGateDidSucceedForCustomEvent(*this);
            adapter.rewardedVideoWillLeaveApplicationForCustomEvent(*this);
        });
    return true;
}

// A hidden ad comes back with false, so that no destination opens. An ad that never left the
// screen needs nothing but the report.
bool MPAdnexaRewardedVideoCustomEvent::parentalGateWasFailed(int /*value*/)
{
    if (m_Interstitial && !m_ViewControllerIsVisible)
        m_Interstitial->reShowViewController(false);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateDidFailForCustomEvent(*this); });
    return true;
}

// Unlike the other answers, this one presents the ad anew from the game's controller, so it also
// needs the controller stored when the ad was first presented. Without it, only the report is
// made.
bool MPAdnexaRewardedVideoCustomEvent::parentalGateWasCanceled(int /*value*/)
{
    if (m_Interstitial && m_ViewController && !m_ViewControllerIsVisible)
        m_ViewController->PresentViewController(m_Interstitial, false, nullptr);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateWasCanceledForCustomEvent(*this); });
    return true;
}
} // namespace adnexa
