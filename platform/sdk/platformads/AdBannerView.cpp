/*
 * Registers each banner under a rising serial, and queued calls look that serial up again before
 * touching the banner, so one destroyed in the meantime is skipped. Loads and failures set the
 * loaded flag when their turn comes. A touch marks the action requested at once and in progress
 * only after the delegate agrees; a finish clears the two in the opposite order.
 */
#include "platform/sdk/platformads/AdBannerView.h"

#include "platform/foundation/RunLoop.h"

#include <map>
#include <utility>

namespace platformads
{
namespace
{
// Live banners by serial: a call queued for a banner that went finds none.
std::map<uint64_t, AdBannerView*>& LiveBanners()
{
    static std::map<uint64_t, AdBannerView*> banners;
    return banners;
}
// Never reused, so a stale queued call cannot reach a later banner at the same address.
uint64_t g_NextSerial = 1;
} // namespace

AdBannerView::AdBannerView(int adType)
    : m_AdType(adType == kAdTypeMediumRectangle ? kAdTypeMediumRectangle : kAdTypeBanner),
      m_Serial(g_NextSerial++)
{
    name = "ADBannerView";
    LiveBanners()[m_Serial] = this;
}

AdBannerView::~AdBannerView()
{
    LiveBanners().erase(m_Serial);
}

Size AdBannerView::SizeThatFits(Size) const
{
    if (m_AdType == kAdTypeMediumRectangle)
        return {kRectangleWidth, kRectangleHeight};
    return {kBannerWidth, kBannerHeight};
}

AdBannerView* AdBannerView::Newest()
{
    const auto& banners = LiveBanners();
    // The map is ordered by serial, so the last entry is the newest: with 1, 2 and 3 made and 3
    // destroyed, this gives 2.
    return banners.empty() ? nullptr : banners.rbegin()->second;
}

void AdBannerView::Later(std::function<void(AdBannerView&)> call)
{
    foundation::RunLoop::Main().PerformOnMainQueue(
        [serial = m_Serial, call = std::move(call)]
        {
            const auto live = LiveBanners().find(serial);
            if (live != LiveBanners().end())
                call(*live->second);
        });
}

bool AdBannerView::ReceiveAd()
{
    Later(
        [](AdBannerView& banner)
        {
            banner.m_Loaded = true;
            if (banner.m_Delegate != nullptr)
                banner.m_Delegate->BannerViewDidLoadAd(banner);
        });
    return true;
}

bool AdBannerView::FailToReceiveAd(const std::string& description)
{
    Later(
        [description](AdBannerView& banner)
        {
            // A failure also unloads an earlier ad, so touches are refused until the next load.
            banner.m_Loaded = false;
            if (banner.m_Delegate != nullptr)
                banner.m_Delegate->BannerViewDidFailToReceiveAd(banner, AdError{description});
        });
    return true;
}

bool AdBannerView::Touch(bool willLeaveApplication)
{
    // Judged at the time of the call: a touch in the same turn as the first ReceiveAd is refused,
    // because the load is still queued.
    if (!m_Loaded || m_ActionRequested)
        return false;
    m_ActionRequested = true;
    Later(
        [willLeaveApplication](AdBannerView& banner)
        {
            // Copied first, because `banner` may dangle once the delegate returns.
            const uint64_t serial = banner.m_Serial;
            const bool begins = banner.m_Delegate == nullptr ||
                                banner.m_Delegate->BannerViewActionShouldBegin(banner, willLeaveApplication);
            // The delegate may have let the banner go while it answered.
            const auto live = LiveBanners().find(serial);
            if (live == LiveBanners().end())
                return;
            // A refusal clears both flags and allows a new touch; consent keeps both set until
            // FinishAction.
            live->second->m_ActionInProgress = begins;
            live->second->m_ActionRequested = begins;
        });
    return true;
}

bool AdBannerView::FinishAction()
{
    if (!m_ActionInProgress)
        return false;
    // Cleared at once so a second finish is refused, while the request flag blocks touches until
    // the queued call runs.
    m_ActionInProgress = false;
    Later(
        [](AdBannerView& banner)
        {
            banner.m_ActionRequested = false;
            if (banner.m_Delegate != nullptr)
                banner.m_Delegate->BannerViewActionDidFinish(banner);
        });
    return true;
}
} // namespace platformads
