/*
 * Keeps one shared record of the test mode, the catalogue, the loads started and the ads made, and
 * answers from it. A load is noted at once, but its answer is queued on the main run loop and
 * reaches the loader's delegate from there. The Make functions enter each new ad in the record
 * through weak pointers, which LiveAds reads back. Trigger plays the creative's part: it turns a
 * happening into a call on the ad or on one of its delegates.
 */
#include "platform/sdk/kidsafeads/KidSafeAds.h"

#include "platform/foundation/RunLoop.h"

#include <charconv>
#include <fstream>
#include <map>

namespace kidsafeads
{
namespace
{
struct SDKState
{
    bool testMode = false;
    std::map<int, AdFormat> catalogue;
    std::vector<int> loadsStarted;
    std::vector<std::weak_ptr<Ad>> ads;
};

SDKState& State()
{
    static SDKState state;
    return state;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Names match exactly, in lower case; another spelling gives no value, which makes LoadCatalogue
// refuse the whole file.
std::optional<AdFormat> FormatNamed(std::string_view name)
{
    if (name == "banner")
        return AdFormat::Banner;
    if (name == "interstitial")
        return AdFormat::Interstitial;
    if (name == "video")
        return AdFormat::Video;
    return std::nullopt;
}

// The list holds weak pointers, so being registered does not keep an ad alive; the caller's
// pointer is the owner.
template <typename Object>
std::shared_ptr<Object> Registered(std::shared_ptr<Object> ad)
{
    State().ads.push_back(ad);
    return ad;
}
} // namespace

std::string SDKVersion()
{
    return "ios_3.9.2";
}

void SetTestMode(bool enabled)
{
    State().testMode = enabled;
}

bool IsTestMode()
{
    return State().testMode;
}

bool LoadCatalogue(const std::string& path)
{
    std::map<int, AdFormat>& catalogue = State().catalogue;
    // Emptied before the file is opened, so that each false return below leaves no placement with
    // an ad, even if an earlier catalogue had loaded.
    catalogue.clear();
    std::ifstream file(path);
    if (!file)
        return false;
    // Lines gather in a separate map that replaces the catalogue only at the end, so a bad line
    // halfway down leaves none of the lines before it in force.
    std::map<int, AdFormat> read;
    for (std::string line; std::getline(file, line);)
    {
        // Without a '#', find gives npos and substr keeps the whole line. "12 = video # test"
        // becomes "12 = video", while a line holding only a comment becomes empty and is skipped.
        std::string_view text = Trimmed(std::string_view(line).substr(0, line.find('#')));
        if (text.empty())
            continue;
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return false;
        const std::string_view id = Trimmed(text.substr(0, equals));
        int placementId = 0;
        const auto parsed = std::from_chars(id.data(), id.data() + id.size(), placementId);
        const std::optional<AdFormat> format = FormatNamed(Trimmed(text.substr(equals + 1)));
        // from_chars stops at the first character that is not part of the number, so the end
        // pointer must be checked too: "12a" parses as 12 but is refused. An empty id or one too
        // large for int sets the error code.
        if (parsed.ec != std::errc() || parsed.ptr != id.data() + id.size() || !format)
            return false;
        // When an id appears twice, the later line wins.
        read[placementId] = *format;
    }
    catalogue = std::move(read);
    return true;
}

void ClearCatalogue()
{
    State().catalogue.clear();
}

void Loader::LoadAd(int placementId)
{
    State().loadsStarted.push_back(placementId);
    // The queued work holds only a weak pointer, so a pending load does not keep its loader alive.
    // The loader must itself be owned by a shared_ptr; otherwise this pointer is empty and no
    // answer comes.
    const std::weak_ptr<Loader> weakSelf = weak_from_this();
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weakSelf, placementId]
        {
            const std::shared_ptr<Loader> self = weakSelf.lock();
            const std::shared_ptr<LoaderDelegate> owner = self ? self->delegate.lock() : nullptr;
            if (!owner)
                return;
            // Looked up when the answer runs, not when the load began, so a catalogue loaded or
            // cleared in between decides the outcome.
            const auto entry = State().catalogue.find(placementId);
            if (entry == State().catalogue.end())
                owner->DidFailToLoadAd(placementId);
            else
                owner->DidLoadAd(AdData{placementId, entry->second});
        });
}

void Ad::Play()
{
    ++m_Record.plays;
}

void Ad::Close()
{
    ++m_Record.closes;
}

void Ad::Click()
{
    if (const std::shared_ptr<AdDelegate> owner = adDelegate.lock())
        owner->AdWasClicked(PlacementId());
}

void FullScreenAd::PresentFrom(const std::shared_ptr<foundation::ViewController>&, bool animated,
                               std::function<void()> completion)
{
    // The ad counts as on screen at once, although the completion waits for the main queue. The
    // controller is not used.
    m_OnScreen = true;
    m_Presentations.push_back(animated);
    if (completion)
        foundation::RunLoop::Main().PerformOnMainQueue(std::move(completion));
}

void FullScreenAd::Dismiss(bool animated)
{
    m_OnScreen = false;
    m_Dismissals.push_back(animated);
}

void VideoAd::Click()
{
    Ad::Click();
    // The delegate has already heard the click by now. The click waits for an answer only when the
    // flag is on and a gate object is set; otherwise it goes straight through.
    if (isParentalGateEnabled && gate)
        gate->Show();
    else
        AdvanceToClickThrough();
}

bool VideoAd::CheckParentalGateAnswer(const std::string& answer)
{
    return gate && gate->CheckAnswer(answer);
}

std::shared_ptr<BannerAd> MakeBannerAd(foundation::Rect frame)
{
    return Registered(std::make_shared<BannerAd>(frame));
}

std::shared_ptr<InterstitialAd> MakeInterstitialAd()
{
    return Registered(std::make_shared<InterstitialAd>());
}

std::shared_ptr<VideoAd> MakeVideoAd()
{
    return Registered(std::make_shared<VideoAd>());
}

std::vector<std::shared_ptr<Ad>> LiveAds()
{
    std::vector<std::shared_ptr<Ad>> live;
    std::vector<std::weak_ptr<Ad>>& ads = State().ads;
    // Ads that have died are removed first, which keeps the list from growing and lets each lock
    // below give a real pointer. The order of creation is kept.
    std::erase_if(ads, [](const std::weak_ptr<Ad>& ad) { return ad.expired(); });
    for (const std::weak_ptr<Ad>& ad : ads)
        live.push_back(ad.lock());
    return live;
}

const std::vector<int>& LoadsStarted()
{
    return State().loadsStarted;
}

void Reset()
{
    // The list of ads is replaced as well, so an ad made earlier and still alive no longer appears
    // in LiveAds.
    State() = SDKState{};
}

void Trigger(Ad& ad, Happening happening)
{
    // Goes through the virtual Click, so a video also asks its gate and not just the delegate.
    if (happening == Happening::Clicked)
        return ad.Click();
    // An ad that was never given data reports placement 0.
    const int placementId = ad.GetAd() ? ad.GetAd()->placementId : 0;
    if (happening == Happening::VideoEnded)
    {
        // The end of a video goes to the video delegate, not the ad delegate. For other formats
        // the cast gives null and nothing happens.
        auto* video = dynamic_cast<VideoAd*>(&ad);
        if (const std::shared_ptr<VideoDelegate> watcher = video ? video->videoDelegate.lock() : nullptr)
            watcher->VideoEnded(placementId);
        return;
    }
    const std::shared_ptr<AdDelegate> owner = ad.adDelegate.lock();
    if (!owner)
        return;
    switch (happening)
    {
    case Happening::Shown:
        return owner->AdWasShown(placementId);
    case Happening::FailedToShow:
        return owner->AdFailedToShow(placementId);
    case Happening::Closed:
        return owner->AdWasClosed(placementId);
    case Happening::PlacementMismatch:
        return owner->AdHasIncorrectPlacement(placementId);
    case Happening::GateCanceled:
        return owner->GateWasCanceled(placementId);
    case Happening::GatePassed:
        return owner->GateWasPassed(placementId);
    case Happening::GateFailed:
        return owner->GateWasFailed(placementId);
    // Both were dealt with before the switch; they are listed so that it names every happening
    // without a default.
    case Happening::Clicked:
    case Happening::VideoEnded:
        return;
    }
}
} // namespace kidsafeads
