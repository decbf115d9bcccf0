/*
 * Answers each send from a catalogue keyed by placement name and queues the answers to sends and
 * presentations on the main run loop, while dismissal and video completion call their delegates at
 * once. The catalogue and the video-ad delegate are shared by the whole process; each placement
 * keeps its own content flag. That flag is set only when a send's queued answer runs, so
 * presenting a fresh placement right after Send does nothing.
 */
#include "platform/sdk/placementads/PlacementAds.h"

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/adcatalogue/AdCatalogue.h"

namespace placementads
{
namespace
{
constexpr const char* kContentKind = "video";
constexpr const char* kEmptyKind = "empty";

struct SDKState
{
    adcatalogue::Catalogue catalogue;
    std::weak_ptr<VideoAdDelegate> videoAdDelegate;
};

SDKState& State()
{
    static SDKState state;
    return state;
}
} // namespace

template <typename Report>
void Placement::TellNextTurn(Report report)
{
    // Needs a placement owned by a shared_ptr, as MakePlacement gives; otherwise this is empty and
    // the report is dropped. The delegate is looked up when the turn comes, so one set in between
    // gets the answer.
    const std::weak_ptr<Placement> weakSelf = weak_from_this();
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weakSelf, report]
        {
            const std::shared_ptr<Placement> self = weakSelf.lock();
            if (const std::shared_ptr<PlacementDelegate> owner = self ? self->delegate.lock() : nullptr)
                report(*self, *owner);
        });
}

void Placement::Send()
{
    const auto entry = State().catalogue.find(m_Name);
    // A listed name of any other kind fails just like an unlisted one.
    if (entry == State().catalogue.end() || (entry->second != kContentKind && entry->second != kEmptyKind))
        return TellNextTurn(
            [](Placement& placement, PlacementDelegate& owner) {
                owner.SendFailed(placement, Error{kErrorDomain, kUnknownPlacementError, "Unknown placement"});
            });
    const bool hasContent = entry->second == kContentKind;
    TellNextTurn(
        [hasContent](Placement& placement, PlacementDelegate& owner)
        {
            // Set before the delegate hears, so it can present from inside either callback; an
            // "empty" answer clears earlier content.
            placement.m_ContentAvailable = hasContent;
            owner.SendCompleted(placement, hasContent);
            if (hasContent)
                owner.ContentIsReady(placement, 0);
        });
}

void Placement::PresentContent()
{
    if (!m_ContentAvailable)
        return;
    ++m_Presentations;
    TellNextTurn(
        [](Placement& placement, PlacementDelegate& owner)
        {
            owner.ContentWillAppear(placement);
            owner.ContentDidAppear(placement);
        });
}

void Placement::DismissContent()
{
    // Cleared first, so a delegate asking during these calls finds no content.
    m_ContentAvailable = false;
    if (const std::shared_ptr<PlacementDelegate> owner = delegate.lock())
    {
        owner->ContentWillDisappear(*this);
        owner->ContentDidDisappear(*this);
    }
}

bool LoadCatalogue(const std::string& path)
{
    std::optional<adcatalogue::Catalogue> read = adcatalogue::ReadCatalogue(path);
    // A failed read drops the previous catalogue too.
    State().catalogue = read ? std::move(*read) : adcatalogue::Catalogue{};
    return read.has_value();
}

std::shared_ptr<Placement> MakePlacement(const std::string& name, std::weak_ptr<PlacementDelegate> delegate)
{
    auto placement = std::make_shared<Placement>(name);
    placement->delegate = std::move(delegate);
    return placement;
}

void SetVideoAdDelegate(std::weak_ptr<VideoAdDelegate> delegate)
{
    State().videoAdDelegate = std::move(delegate);
}

bool HasVideoAdDelegate()
{
    return !State().videoAdDelegate.expired();
}

void Reset()
{
    // Answers already queued still run, since they carry their own result.
    State() = SDKState{};
}

void CompleteVideoAd()
{
    if (const std::shared_ptr<VideoAdDelegate> watcher = State().videoAdDelegate.lock())
        watcher->VideoAdCompleted();
}
} // namespace placementads
