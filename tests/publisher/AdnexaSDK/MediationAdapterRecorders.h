/*
 * Turns the callbacks of mediated custom events into short texts, so that a test can compare a
 * whole sequence at once. HeardEvents holds the log, and each adapter combines it with one
 * delegate interface whose callbacks append through Heard. A test gives an adapter to a custom
 * event, drives the event and then calls Take, which also empties the log for the next step. The
 * event passed to a callback is not recorded, so an adapter shared by several events mixes their
 * entries.
 */
#pragma once
// Adapters for the custom events of mediated networks that record what they
// hear as "what" or "what(detail)", in order.

#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <string>
#include <vector>

class HeardEvents
{
public:
    // Hands over the log and starts a new one. After a single "loaded", the first call returns
    // that entry and a second call returns an empty list, so each check covers what came since the
    // one before.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_Heard);
        return taken;
    }

protected:
    void Heard(std::string what, const std::string& detail = "")
    {
        // An empty detail drops the brackets as well: "deeplink" with an empty path is logged as
        // plain "deeplink", and an empty question as plain "question".
        m_Heard.push_back(detail.empty() ? what : what + "(" + detail + ")");
    }

private:
    std::vector<std::string> m_Heard;
};

// Errors read "domain code"; an absent one reads "none".
inline std::string ErrorText(const adnexa::ErrorValue& error)
{
    // Domain "net" with code 5 gives "net 5", which the log shows as "failed(net 5)". Expectations
    // rest on these two values and on nothing else the error may carry.
    return error.domain + " " + std::to_string(error.code);
}

class HeardInterstitialAdapter : public adnexa::MPInterstitialCustomEventDelegate, public HeardEvents
{
public:
    // The custom event is told that no location is known, so its requests cannot depend on one.
    std::optional<foundation::Location> location() override { return std::nullopt; }
    void interstitialCustomEventDidLoadAd(adnexa::MPInterstitialCustomEvent&,
                                          const std::shared_ptr<const void>&) override
    {
        Heard("loaded");
    }
    void
    interstitialCustomEventDidFailToLoadAdWithError(adnexa::MPInterstitialCustomEvent&,
                                                    const std::optional<adnexa::ErrorValue>& error) override
    {
        // The word "none" keeps a failure without an error visible as "failed(none)"; empty text
        // would shorten it to "failed".
        Heard("failed", error ? ErrorText(*error) : "none");
    }
    void interstitialCustomEventDidExpire(adnexa::MPInterstitialCustomEvent&) override { Heard("expired"); }
    void interstitialCustomEventWillAppear(adnexa::MPInterstitialCustomEvent&) override
    {
        Heard("willAppear");
    }
    void interstitialCustomEventDidAppear(adnexa::MPInterstitialCustomEvent&) override { Heard("didAppear"); }
    void interstitialCustomEventWillDisappear(adnexa::MPInterstitialCustomEvent&) override
    {
        Heard("willDisappear");
    }
    void interstitialCustomEventDidDisappear(adnexa::MPInterstitialCustomEvent&) override
    {
        Heard("didDisappear");
    }
    void interstitialCustomEventDidReceiveTapEvent(adnexa::MPInterstitialCustomEvent&) override
    {
        Heard("tap");
    }
    void interstitialCustomEventWillLeaveApplication(adnexa::MPInterstitialCustomEvent&) override
    {
        Heard("willLeave");
    }
    void interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(adnexa::MPInterstitialCustomEvent&,
                                                                 const std::string& path) override
    {
        Heard("deeplink", path);
    }
    // The two tracking calls name no event. They are logged in the same list as the others, so a
    // test also sees whether an impression was counted before or after the ad appeared.
    void trackImpression() override { Heard("impression"); }
    void trackClick() override { Heard("click"); }
};

// Uses the same words as the interstitial adapter for the callbacks both kinds share, and adds
// those for playing, rewards and the parental gate.
class HeardRewardedAdapter : public adnexa::MPRewardedVideoCustomEventDelegate, public HeardEvents
{
public:
    // The instance settings of the load.
    MediationSettingsList settings;

    // Returns whatever the field holds at the time of the call, so a test has to fill it before
    // the custom event asks.
    MediationSettingsList instanceMediationSettings() override { return settings; }
    void rewardedVideoDidLoadAdForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("loaded");
    }
    void rewardedVideoDidFailToLoadAdForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                    const adnexa::ErrorValue& error) override
    {
        // The error is a plain reference here, so unlike the interstitial's failure this entry has
        // no "none" form.
        Heard("failed", ErrorText(error));
    }
    void rewardedVideoDidExpireForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("expired");
    }
    void rewardedVideoDidFailToPlayForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                  const adnexa::ErrorValue& error) override
    {
        // Logged under its own word, so that a failure to play cannot pass for a failure to load
        // with the same error.
        Heard("failedToPlay", ErrorText(error));
    }
    void rewardedVideoWillAppearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("willAppear");
    }
    void rewardedVideoDidAppearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("didAppear");
    }
    void rewardedVideoWillDisappearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("willDisappear");
    }
    void rewardedVideoDidDisappearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("didDisappear");
    }
    void rewardedVideoWillLeaveApplicationForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("willLeave");
    }
    void rewardedVideoDidReceiveTapEventForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("tap");
    }
    void rewardedVideoShouldRewardUserForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                     const adnexa::MPRewardedVideoReward& reward) override
    {
        // The detail is the currency type, a space and the amount as std::to_string writes it. The
        // amount is present even when the currency type is empty, so the brackets stay.
        Heard("reward", reward.currencyType + " " + std::to_string(reward.amount));
    }
    void rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                                   const std::string& question) override
    {
        // The question's text is logged as received, which lets a test work out the answer from
        // the log.
        Heard("question", question);
    }
    void rewardedVideoParentalGateWasCanceledForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("gateCanceled");
    }
    void rewardedVideoParentalGateDidSucceedForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("gatePassed");
    }
    void rewardedVideoParentalGateDidFailForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Heard("gateFailed");
    }
    void trackImpression() override { Heard("impression"); }
    void trackClick() override { Heard("click"); }
};
