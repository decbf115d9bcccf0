/*
 * Takes a full-screen ad through loading, presentation, touch and closing. The control calls test
 * the ad's state at once and return false when it does not fit; loading, failing, unloading and
 * touching then leave the delegate call to Later, which queues it on the main run loop. Queued
 * work carries the ad's serial instead of a pointer and looks it up in a map of living ads, which
 * the constructor fills and the destructor empties. Work that outlives its ad therefore finds
 * nothing and does nothing.
 */
#include "platform/sdk/platformads/InterstitialAd.h"

#include "platform/foundation/RunLoop.h"

#include <map>
#include <utility>

namespace platformads
{
namespace
{
std::map<uint64_t, InterstitialAd*>& LiveAds()
{
    static std::map<uint64_t, InterstitialAd*> ads;
    return ads;
}
// Counts up and is not handed out twice, so a queued call cannot reach a newer ad by mistake.
uint64_t g_NextSerial = 1;

// The ad's own full-screen view, as the kit shows it.
class InterstitialViewController : public foundation::ViewController
{
public:
    InterstitialViewController()
    {
        view = std::make_shared<foundation::View>();
        view->name = "ADInterstitialView";
    }
};
} // namespace

InterstitialAd::InterstitialAd() : m_Serial(g_NextSerial++)
{
    LiveAds()[m_Serial] = this;
}

InterstitialAd::~InterstitialAd()
{
    // The entry goes before the dismissal, so whatever the dismissal sets off can no longer find
    // this ad. No completion is passed, and the delegate hears nothing.
    LiveAds().erase(m_Serial);
    if (m_Presented)
        m_Presented->DismissViewController(false, nullptr);
}

InterstitialAd* InterstitialAd::Newest()
{
    // The map is sorted by serial, so its last entry is the youngest ad: with 3, 5 and 7 alive
    // this gives 7, and 5 once 7 is gone.
    const auto& ads = LiveAds();
    return ads.empty() ? nullptr : ads.rbegin()->second;
}

void InterstitialAd::Later(std::function<void(InterstitialAd&)> call)
{
    foundation::RunLoop::Main().PerformOnMainQueue(
        [serial = m_Serial, call = std::move(call)]
        {
            const auto live = LiveAds().find(serial);
            if (live != LiveAds().end())
                call(*live->second);
        });
}

bool InterstitialAd::PresentFromViewController(const std::shared_ptr<foundation::ViewController>& controller)
{
    if (!m_Loaded || m_Presented || !controller || controller->PresentedViewController())
        return false;
    auto shown = std::make_shared<InterstitialViewController>();
    controller->PresentViewController(shown, true, nullptr);
    // The controller may decline, so the result is read back. On refusal m_Loaded stays true and
    // the ad can be presented again.
    if (controller->PresentedViewController() != shown)
        return false;
    m_Presented = shown;
    // A shown ad is used up.
    m_Loaded = false;
    return true;
}

bool InterstitialAd::Load()
{
    if (m_Loaded || m_Presented)
        return false;
    Later(
        [](InterstitialAd& ad)
        {
            // Set before the delegate is told, so the delegate can present the ad from within the
            // call.
            ad.m_Loaded = true;
            if (ad.m_Delegate != nullptr)
                ad.m_Delegate->InterstitialAdDidLoad(ad);
        });
    return true;
}

bool InterstitialAd::Fail(const std::string& description)
{
    if (m_Presented)
        return false;
    Later(
        [description](InterstitialAd& ad)
        {
            ad.m_Loaded = false;
            if (ad.m_Delegate != nullptr)
                ad.m_Delegate->InterstitialAdDidFail(ad, AdError{description});
        });
    return true;
}

bool InterstitialAd::Unload()
{
    if (!m_Loaded || m_Presented)
        return false;
    Later(
        [](InterstitialAd& ad)
        {
            ad.m_Loaded = false;
            if (ad.m_Delegate != nullptr)
                ad.m_Delegate->InterstitialAdDidUnload(ad);
        });
    return true;
}

bool InterstitialAd::Touch(bool willLeaveApplication)
{
    if (!m_Presented || m_ActionRequested)
        return false;
    // Raised now and not in the queued part, so a second touch in the same turn is refused.
    m_ActionRequested = true;
    Later(
        [willLeaveApplication](InterstitialAd& ad)
        {
            // Copied first, because `ad` may be dangling once the delegate returns.
            const uint64_t serial = ad.m_Serial;
            const bool begins = ad.m_Delegate == nullptr ||
                                ad.m_Delegate->InterstitialAdActionShouldBegin(ad, willLeaveApplication);
            // Refused: the ad stays as it was and may be touched again. The
            // delegate may have let the ad go while it answered.
            const auto live = LiveAds().find(serial);
            if (live != LiveAds().end())
                live->second->m_ActionRequested = begins;
        });
    return true;
}

bool InterstitialAd::Close()
{
    if (!m_Presented)
        return false;
    // The move empties m_Presented, so the ad counts as closed at once and a second Close is
    // refused, while the local pointer keeps the controller alive for the dismissal.
    std::shared_ptr<foundation::ViewController> shown = std::move(m_Presented);
    m_ActionRequested = false;
    // The delegate hears of the end once the ad's view has left the screen.
    shown->DismissViewController(true,
                                 [serial = m_Serial]
                                 {
                                     const auto live = LiveAds().find(serial);
                                     if (live != LiveAds().end() && live->second->m_Delegate != nullptr)
                                         live->second->m_Delegate->InterstitialAdActionDidFinish(
                                             *live->second);
                                 });
    return true;
}
} // namespace platformads
