/*
 * Builds a rewarded video from loaded ad data, presents it, and carries the parental gate's
 * question and outcome between the library's gate, the SDK's video and the adapter. The ad data,
 * the video and the reward are set together in DidLoadAd and cleared together in releaseAd, so
 * availability and rewards follow the same lifetime. Gate callbacks first bring the video into the
 * right state, then tell the adapter, and then send the outcome to the video. Adapter calls may
 * end the ad, which is why the video is tested again after them.
 */
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeRewardedVideoCustomEvent.h"

#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
namespace
{
// The library's gate as the network's video asks it.
class LibraryClickGate : public kidsafeads::ClickGate
{
public:
    // Showing and checking are forwarded to the library's gate, while the question and the outcome
    // go straight to the owner through the parentalGate methods. The owner is held weakly because
    // it owns the video that holds this gate.
    explicit LibraryClickGate(std::weak_ptr<MPParentalGateProtocol> owner) : m_Gate(MPParentalGate::init())
    {
        m_Gate->delegate = std::move(owner);
    }
    void Show() override { m_Gate->show(); }
    bool CheckAnswer(const std::string& answer) override { return m_Gate->checkAnswer(answer); }

private:
    std::shared_ptr<MPParentalGate> m_Gate;
};
} // namespace

void SuperAwesomeRewardedVideoCustomEvent::DidLoadAd(const kidsafeads::AdData& ad)
{
    // Holds the event for the whole method and supplies the pointer from which the video and gate
    // delegates are made.
    const std::shared_ptr<SuperAwesomeRewardedVideoCustomEvent> event = self();
    // Setting this makes hasAdAvailable() true, so it has to precede the load report below.
    m_Ad = ad;
    m_Reward = MPRewardedVideoReward::initWithCurrencyAmount(0);
    m_VideoAd = kidsafeads::MakeVideoAd();
    // Applies the settings shared with interstitials; the lines after it add those only a video
    // has. All of them are set before SetAd hands over the data.
    configure(*m_VideoAd);
    m_VideoAd->videoDelegate = std::weak_ptr<kidsafeads::VideoDelegate>(event);
    m_VideoAd->gate = std::make_shared<LibraryClickGate>(std::weak_ptr<MPParentalGateProtocol>(event));
    m_VideoAd->shouldAutomaticallyCloseAtEnd = m_Data.shouldAutomaticallyCloseAtEnd;
    m_VideoAd->shouldShowCloseButton = m_Data.shouldShowCloseButton;
    m_VideoAd->shouldShowSmallClickButton = m_Data.shouldShowSmallClickButton;
    m_VideoAd->SetAd(ad);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidLoadAdForCustomEvent(*this); });
}

void SuperAwesomeRewardedVideoCustomEvent::reportFailedToLoad(const ErrorValue& error)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidFailToLoadAdForCustomEvent(*this, error); });
}

void SuperAwesomeRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    if (!m_VideoAd)
        return;
    // Kept so that showAgainIfHidden can present the video over the same controller after the gate
    // has taken it off screen.
    m_ViewController = controller;
    m_ViewControllerIsVisible = true;
    const std::weak_ptr<SuperAwesomeRewardedVideoCustomEvent> weakSelf = self();
    m_VideoAd->PresentFrom(controller, true,
                           [weakSelf]
                           {
                               const auto self = weakSelf.lock();
                               if (!self || !self->m_VideoAd)
                                   return;
                               // Playback is requested before the adapter hears that the video
                               // will appear, so nothing after the report touches the video.
                               self->m_VideoAd->Play();
                               self->tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                                                 { adapter.rewardedVideoWillAppearForCustomEvent(*self); });
                           });
}

bool SuperAwesomeRewardedVideoCustomEvent::checkParentalGateAnswer(const std::string& answer)
{
    return m_VideoAd && m_VideoAd->CheckParentalGateAnswer(answer);
}

void SuperAwesomeRewardedVideoCustomEvent::AdWasShown(int)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidAppearForCustomEvent(*this); });
}

// Unlike an interstitial, a video has its own adapter call for a failure to play, so this is not
// reported as a failed load.
void SuperAwesomeRewardedVideoCustomEvent::reportFailedToShow(const ErrorValue& error)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidFailToPlayForCustomEvent(*this, error); });
}

void SuperAwesomeRewardedVideoCustomEvent::reportTap()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidReceiveTapEventForCustomEvent(*this); });
}

void SuperAwesomeRewardedVideoCustomEvent::reportClosed()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillDisappearForCustomEvent(*this); });
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidDisappearForCustomEvent(*this); });
}

// Without the ad data hasAdAvailable() turns false, and without the reward a late VideoEnded
// grants nothing.
void SuperAwesomeRewardedVideoCustomEvent::releaseAd()
{
    m_VideoAd.reset();
    m_Ad.reset();
    m_Reward.reset();
}

void SuperAwesomeRewardedVideoCustomEvent::VideoEnded(int)
{
    if (!m_Reward)
        return;
    // A copy, because an adapter that closes the ad while handling the reward would clear m_Reward
    // through releaseAd.
    const MPRewardedVideoReward reward = *m_Reward;
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoShouldRewardUserForCustomEvent(*this, reward); });
}

void SuperAwesomeRewardedVideoCustomEvent::showAgainIfHidden()
{
    if (!m_ViewControllerIsVisible && m_VideoAd)
        m_VideoAd->PresentFrom(m_ViewController, false, nullptr);
}

void SuperAwesomeRewardedVideoCustomEvent::reportWillLeave()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillLeaveApplicationForCustomEvent(*this); });
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateShouldAppear(
    const std::optional<std::string>& question)
{
    // For gate types other than 1 and 3 the video stays on screen and the flag stays as it was, so
    // showAgainIfHidden has nothing to bring back.
    const int gateType = MPRewardedVideo::getParentalGateType();
    if ((gateType == 1 || gateType == 3) && m_VideoAd)
    {
        // The game draws the question over its own screen.
        m_ViewControllerIsVisible = false;
        m_VideoAd->Dismiss(false);
    }
    // The adapter's call takes plain text, so a missing question reaches it as an empty string.
    const std::string text = question.value_or("");
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(*this, text); });
    return true;
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateWasCanceled(int)
{
    // The video is put back on screen before it resumes, so it does not play on while hidden.
    showAgainIfHidden();
    if (m_VideoAd)
        m_VideoAd->Resume();
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateWasCanceledForCustomEvent(*this); });
    // Tested again because the adapter may have closed the ad during the report above.
    if (m_VideoAd)
        m_VideoAd->SendGateEvent(kidsafeads::GateEvent::Closed);
    return true;
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateWasSucceded(int)
{
    // A passed gate moves the video on to its click-through instead of resuming it, which is the
    // difference from a cancelled or failed gate.
    if (m_VideoAd)
        m_VideoAd->AdvanceToClickThrough();
    showAgainIfHidden();
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateDidSucceedForCustomEvent(*this); });
    if (m_VideoAd)
        m_VideoAd->SendGateEvent(kidsafeads::GateEvent::Success);
    // With the gate on, AdWasClicked reports only the tap; the matching report of leaving the app
    // comes from here, after the video has been told of the success.
    reportWillLeave();
    return true;
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateWasFailed(int)
{
    // Same steps as a cancelled gate: a wrong answer lets the video go on, and only the adapter
    // call and the event sent to the video differ.
    showAgainIfHidden();
    if (m_VideoAd)
        m_VideoAd->Resume();
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateDidFailForCustomEvent(*this); });
    if (m_VideoAd)
        m_VideoAd->SendGateEvent(kidsafeads::GateEvent::Failed);
    return true;
}
} // namespace adnexa
