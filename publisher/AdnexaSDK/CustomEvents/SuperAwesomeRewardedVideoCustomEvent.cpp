#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeRewardedVideoCustomEvent.h"

#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
namespace
{
constexpr unsigned kAllOrientations = 30;

// The library's gate as the network's video asks it.
class LibraryClickGate : public kidsafeads::ClickGate
{
public:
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

void SuperAwesomeRewardedVideoCustomEvent::requestRewardedVideoWithCustomEventInfo(
    const foundation::Dictionary& info)
{
    const std::optional<SuperAwesomeCustomData> data = SuperAwesomeReadCustomData(info);
    if (!data)
        return tellAdapter(
            [&](MPRewardedVideoCustomEventDelegate& adapter)
            { adapter.rewardedVideoDidFailToLoadAdForCustomEvent(*this, SuperAwesomeCustomDataError()); });
    m_Data = *data;
    m_ShouldLockOrientation = m_Data.shouldLockOrientation;
    if (m_Data.lockOrientation)
    {
        const std::optional<unsigned> mask = SuperAwesomeOrientationMask(*m_Data.lockOrientation);
        m_LockOrientation = mask.value_or(kAllOrientations);
        if (!mask)
            m_ShouldLockOrientation = false;
    }
    kidsafeads::SetTestMode(m_Data.isTestEnabled);
    m_Loader = std::make_shared<kidsafeads::Loader>();
    m_Loader->delegate = std::weak_ptr<kidsafeads::LoaderDelegate>(shared_from_this());
    m_Loader->LoadAd(m_Data.placementId);
}

void SuperAwesomeRewardedVideoCustomEvent::DidLoadAd(const kidsafeads::AdData& ad)
{
    const std::shared_ptr<SuperAwesomeRewardedVideoCustomEvent> self = shared_from_this();
    m_Ad = ad;
    m_Reward = MPRewardedVideoReward::initWithCurrencyAmount(0);
    m_VideoAd = kidsafeads::MakeVideoAd();
    m_VideoAd->videoDelegate = std::weak_ptr<kidsafeads::VideoDelegate>(self);
    m_VideoAd->gate = std::make_shared<LibraryClickGate>(std::weak_ptr<MPParentalGateProtocol>(self));
    m_VideoAd->adDelegate = std::weak_ptr<kidsafeads::AdDelegate>(self);
    m_VideoAd->isParentalGateEnabled = m_Data.isParentalGateEnabled;
    m_VideoAd->shouldAutomaticallyCloseAtEnd = m_Data.shouldAutomaticallyCloseAtEnd;
    m_VideoAd->shouldShowCloseButton = m_Data.shouldShowCloseButton;
    m_VideoAd->shouldLockOrientation = m_ShouldLockOrientation;
    m_VideoAd->shouldShowSmallClickButton = m_Data.shouldShowSmallClickButton;
    m_VideoAd->lockOrientation = m_LockOrientation;
    m_VideoAd->SetAd(ad);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidLoadAdForCustomEvent(*this); });
}

void SuperAwesomeRewardedVideoCustomEvent::DidFailToLoadAd(int placementId)
{
    tellAdapter(
        [&](MPRewardedVideoCustomEventDelegate& adapter)
        {
            adapter.rewardedVideoDidFailToLoadAdForCustomEvent(
                *this, SuperAwesomeNoAdError("Video Ad", placementId));
        });
}

void SuperAwesomeRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    if (!m_VideoAd)
        return;
    m_ViewController = controller;
    m_ViewControllerIsVisible = true;
    const std::weak_ptr<SuperAwesomeRewardedVideoCustomEvent> weakSelf = shared_from_this();
    m_VideoAd->PresentFrom(controller, true,
                           [weakSelf]
                           {
                               const auto self = weakSelf.lock();
                               if (!self || !self->m_VideoAd)
                                   return;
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

void SuperAwesomeRewardedVideoCustomEvent::AdFailedToShow(int placementId)
{
    if (m_VideoAd)
        m_VideoAd->Close();
    tellAdapter(
        [&](MPRewardedVideoCustomEventDelegate& adapter)
        {
            adapter.rewardedVideoDidFailToPlayForCustomEvent(
                *this, SuperAwesomeDisplayError("Video Ad", placementId));
        });
}

void SuperAwesomeRewardedVideoCustomEvent::AdWasClicked(int)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidReceiveTapEventForCustomEvent(*this); });
    if (!m_Data.isParentalGateEnabled)
        reportWillLeave();
}

void SuperAwesomeRewardedVideoCustomEvent::AdWasClosed(int)
{
    // The adapter may let this event go inside either report.
    const std::shared_ptr<SuperAwesomeRewardedVideoCustomEvent> self = shared_from_this();
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillDisappearForCustomEvent(*this); });
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidDisappearForCustomEvent(*this); });
    m_VideoAd.reset();
    m_Ad.reset();
    m_Loader.reset();
    m_Reward.reset();
}

void SuperAwesomeRewardedVideoCustomEvent::AdHasIncorrectPlacement(int)
{
    if (m_VideoAd)
        m_VideoAd->Close();
}

void SuperAwesomeRewardedVideoCustomEvent::VideoEnded(int)
{
    if (!m_Reward)
        return;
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
    const int gateType = MPRewardedVideo::getParentalGateType();
    if ((gateType == 1 || gateType == 3) && m_VideoAd)
    {
        // The game draws the question over its own screen.
        m_ViewControllerIsVisible = false;
        m_VideoAd->Dismiss(false);
    }
    const std::string text = question.value_or("");
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(*this, text); });
    return true;
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateWasCanceled(int)
{
    showAgainIfHidden();
    if (m_VideoAd)
        m_VideoAd->Resume();
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateWasCanceledForCustomEvent(*this); });
    if (m_VideoAd)
        m_VideoAd->SendGateEvent(kidsafeads::GateEvent::Closed);
    return true;
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateWasSucceded(int)
{
    if (m_VideoAd)
        m_VideoAd->AdvanceToClickThrough();
    showAgainIfHidden();
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoParentalGateDidSucceedForCustomEvent(*this); });
    if (m_VideoAd)
        m_VideoAd->SendGateEvent(kidsafeads::GateEvent::Success);
    reportWillLeave();
    return true;
}

bool SuperAwesomeRewardedVideoCustomEvent::parentalGateWasFailed(int)
{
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
