/*
 * Keeps two things in step: how many content items each section holds, and placement data that
 * maps content rows to rows with ads among them. A load swaps in fresh placement data and asks the
 * ad source for ads, with positions coming either from the given positioning or later from a
 * server request. Filling is driven from two sides, by new visible paths and by a finished ad
 * request, and both walk the wanted positions inside the considered range, taking one queued ad
 * for each. Content changes must reach the placement data and the section counts alike, since
 * range checks read both. The delegate hears of an ad only after the placement data has changed,
 * so row counts it asks for in the callback already fit.
 */
#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"

#include "publisher/AdnexaSDK/Internal/MPClassName.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>
#include <sstream>

namespace adnexa
{
namespace
{
// The height a measuring view is offered: the largest finite float.
constexpr float kUnboundedHeight = 3.4028235e38f;

// As the platform writes a size: "{320, 44}".
std::string sizeDescription(MPSize size)
{
    // Default stream formatting drops a zero fraction, so 320.0f and 44.0f read as 320 and 44.
    std::ostringstream text;
    text << '{' << size.width << ", " << size.height << '}';
    return text.str();
}

// The view tree lays nothing out, so a view fits itself at the offered width
// with the height it has.
MPSize fittingSize(const foundation::View& view, float width, float /*height*/)
{
    return MPSize{width, view.GetFrame().height};
}
} // namespace

// Builds the placer in two steps: the ad source needs a shared pointer to its delegate, and none
// exists while the constructor is still running.
std::shared_ptr<MPStreamAdPlacer> MPStreamAdPlacer::placerWithViewControllerAdPositioningRendererConfigurations(
    std::weak_ptr<foundation::ViewController> viewController, const MPAdPositioning& positioning,
    std::vector<MPNativeAdRendererConfiguration> rendererConfigurations)
{
    // Plain new, because std::make_shared cannot reach the private constructor. The placer holds
    // what copy() returns, not the caller's reference.
    std::shared_ptr<MPStreamAdPlacer> placer(
        new MPStreamAdPlacer(std::move(viewController), positioning.copy(), std::move(rendererConfigurations)));
    placer->m_AdSource = MPInstanceProvider::sharedProvider().buildNativeAdSourceWithDelegate(placer);
    return placer;
}

// The placement data is built from the member m_AdPositioning, not from the parameter, which has
// been moved from by then. This relies on m_AdPositioning being declared before m_AdPlacementData,
// as members are initialised in declaration order.
MPStreamAdPlacer::MPStreamAdPlacer(std::weak_ptr<foundation::ViewController> viewController,
                                   std::shared_ptr<MPAdPositioning> positioning,
                                   std::vector<MPNativeAdRendererConfiguration> rendererConfigurations)
    : m_ViewController(std::move(viewController)),
      m_AdPositioning(std::move(positioning)),
      m_RendererConfigurations(std::move(rendererConfigurations)),
      m_AdPlacementData(MPInstanceProvider::sharedProvider().buildStreamAdPlacementDataWithPositioning(m_AdPositioning))
{
}

// A positions request still under way is cancelled. Its handler holds the placer only weakly, so a
// late answer would find nothing to change.
MPStreamAdPlacer::~MPStreamAdPlacer()
{
    if (m_PositioningSource)
        m_PositioningSource->cancel();
}

void MPStreamAdPlacer::loadAdsForAdUnitID(const std::string& adUnitID,
                                          std::shared_ptr<MPNativeAdRequestTargeting> targeting)
{
    // The delegate may let go of the placer when it hears of the removed
    // ads; the load goes on all the same.
    const std::shared_ptr<MPStreamAdPlacer> self = shared_from_this();
    // Set before anything else is started, because the positions request and each later dequeue
    // read the ad unit from here.
    m_AdUnitID = adUnitID;
    // The paths are copied out now, while the old placement data still knows them; it is replaced
    // further down.
    std::vector<MPIndexPath> removed;
    for (const auto& [section, count] : m_SectionCounts)
    {
        // These are adjusted paths, as the list view shows them before the removal, which is the
        // numbering the delegate expects.
        const std::vector<MPIndexPath>& placed = m_AdPlacementData->adjustedIndexPathsWithAdsInSection(section);
        removed.insert(removed.end(), placed.begin(), placed.end());
    }

    MPInstanceProvider& provider = MPInstanceProvider::sharedProvider();
    // A dropped loader must not hand an earlier ad unit's positions over
    // those of this load.
    if (m_PositioningSource)
        m_PositioningSource->cancel();
    // Building with a null positioning gives the placement data no positions to work from. That is
    // the starting state both for an empty ad unit and for server positioning, where the real
    // positions arrive with the request's answer.
    m_PositioningSource.reset();
    if (adUnitID.empty() || m_AdPositioning->isServerPositioning())
        m_AdPlacementData = provider.buildStreamAdPlacementDataWithPositioning(nullptr);
    else
        m_AdPlacementData = provider.buildStreamAdPlacementDataWithPositioning(m_AdPositioning);
    if (!adUnitID.empty() && m_AdPositioning->isServerPositioning())
        loadServerPositions();

    // Reported only once the new placement data is in place. A list view that answers by deleting
    // rows may ask for its row counts at once, and these must no longer include the removed ads.
    if (!removed.empty())
    {
        if (const auto listener = delegate.lock())
            listener->adPlacerDidRemoveAdsAtIndexPaths(*this, removed);
    }
    // The check stands after the clearing and the report, so an empty ad unit still takes the old
    // ads out and only the request for new ones is skipped.
    if (adUnitID.empty())
    {
        MPLogErrorFormat("Ad placer cannot load ads with a nil ad unit ID.");
        return;
    }
    m_AdSource->loadAdsWithAdUnitIdentifierRendererConfigurationsAndTargeting(adUnitID, m_RendererConfigurations,
                                                                               std::move(targeting));
}

// Asks for the ad unit's positions and, when they come, puts new placement data in place of the
// one without positions. On an error the latter stays and the failure is only logged.
void MPStreamAdPlacer::loadServerPositions()
{
    m_PositioningSource = MPInstanceProvider::sharedProvider().buildNativePositioningSource();
    // A strong pointer in the handler would let a pending request keep the placer alive.
    std::weak_ptr<MPStreamAdPlacer> weakSelf = weak_from_this();
    m_PositioningSource->loadPositionsWithAdUnitIdentifierCompletionHandler(
        m_AdUnitID,
        [weakSelf](std::shared_ptr<MPClientAdPositioning> positioning, std::optional<ErrorValue> error)
        {
            const std::shared_ptr<MPStreamAdPlacer> self = weakSelf.lock();
            if (!self)
                return;
            // No fill is started here. The new positions are used at the next change of visible
            // paths or the next finished ad request. Error code 1 has its own message, for an ad
            // unit without configured positions.
            if (positioning)
                self->m_AdPlacementData =
                    MPInstanceProvider::sharedProvider().buildStreamAdPlacementDataWithPositioning(positioning);
            else if (error && error->code == 1)
                MPLogErrorFormat("ERROR: Ad placer cannot show any ads because ad positions have not been configured "
                                 "for your ad unit %@. You must assign positions by editing the ad unit's settings on "
                                 "the Adnexa website.",
                                 self->m_AdUnitID);
            else if (error)
                MPLogErrorFormat("ERROR: Ad placer failed to get positions from the ad server for ad unit ID %@. "
                                 "Error: %@",
                                 self->m_AdUnitID, MPErrorDescription(*error));
        });
}

// Only records the count; ads are not placed until the next fill.
void MPStreamAdPlacer::setItemCountForSection(uint64_t count, uint64_t section)
{
    m_SectionCounts[section] = count;
}

// A section never reported counts as empty. Code that must tell the two apart, such as the
// look-ahead walk, searches the map itself.
uint64_t MPStreamAdPlacer::itemCount(uint64_t section) const
{
    const auto found = m_SectionCounts.find(section);
    return found == m_SectionCounts.end() ? 0 : found->second;
}

// Takes content paths in any order. The considered range runs from the first visible item to a
// point beyond the last one, and the fill starts straight away.
void MPStreamAdPlacer::setVisibleIndexPaths(const std::vector<MPIndexPath>& paths)
{
    if (paths.empty())
    {
        // With both ends of the range gone, a fill returns at once, so an ad request that finishes
        // later places nothing.
        m_VisibleIndexPaths.clear();
        m_TopConsideredIndexPath.reset();
        m_BottomConsideredIndexPath.reset();
        return;
    }
    m_VisibleIndexPaths = paths;
    // The first and last elements become the ends of the range, which is right only for a sorted
    // list.
    std::sort(m_VisibleIndexPaths.begin(), m_VisibleIndexPaths.end());
    m_TopConsideredIndexPath = m_VisibleIndexPaths.front();
    // With rows 0 to 4 visible the distance is 5 + 3 = 8, so the range ends at row 12, or earlier
    // if the content runs out.
    m_BottomConsideredIndexPath =
        furthestValidIndexPathAfterIndexPathWithinDistance(m_VisibleIndexPaths.back(), m_VisibleIndexPaths.size() + 3);
    fillAdsInConsideredRange();
}

// Walks forward item by item and stops at the last known one. With 3 items in section 0, none in
// section 1 and 10 in section 2, four steps from row 1 of section 0 go to row 2, then to rows 0, 1
// and 2 of section 2.
MPIndexPath MPStreamAdPlacer::furthestValidIndexPathAfterIndexPathWithinDistance(const MPIndexPath& indexPath,
                                                                                uint64_t distance) const
{
    MPIndexPath reached = indexPath;
    uint64_t count = itemCount(reached.section);
    for (uint64_t step = 0; step < distance; ++step)
    {
        // Written as row + 1 < count, since count - 1 would wrap round for an empty section.
        if (reached.row + 1 < count)
        {
            ++reached.row;
            continue;
        }
        // Empty sections cost no step; a section the placer was never told
        // of ends the walk.
        auto next = m_SectionCounts.find(reached.section + 1);
        while (next != m_SectionCounts.end() && next->second == 0)
            next = m_SectionCounts.find(next->first + 1);
        if (next == m_SectionCounts.end())
            break;
        reached = MPIndexPath{next->first, 0};
        count = next->second;
    }
    return reached;
}

// Places ads one after another until there is no further wanted position, the next one lies
// outside the range, or no ad is ready.
void MPStreamAdPlacer::fillAdsInConsideredRange()
{
    if (!m_TopConsideredIndexPath || !m_BottomConsideredIndexPath)
        return;
    // The delegate may let go of the placer when it hears of an ad; the
    // placer lives until this fill ends.
    const std::shared_ptr<MPStreamAdPlacer> self = shared_from_this();
    // The range is kept in content paths, while the placement data looks for insertion points in
    // adjusted ones, so the top has to be converted first.
    const std::optional<MPIndexPath> top = m_AdPlacementData->adjustedIndexPathForOriginalIndexPath(m_TopConsideredIndexPath);
    std::optional<MPIndexPath> next = m_AdPlacementData->nextAdInsertionIndexPathForAdjustedIndexPath(*top);
    while (next && shouldPlaceAdAtIndexPath(*next))
    {
        // An empty queue ends the fill without losing the position: adSourceDidFinishRequest
        // starts another fill, which finds it again.
        std::shared_ptr<MPNativeAdData> data = retrieveAdDataForInsertionPath(*next);
        if (!data)
            break;
        // Inserted before the delegate hears of it, so that a row count asked for during the
        // callback includes the new row.
        m_AdPlacementData->insertAdDataAtIndexPath(std::move(data), *next);
        if (const auto listener = delegate.lock())
            listener->adPlacerDidLoadAdAtIndexPath(*this, *next);
        // Searches on from the ad just placed, in the numbering that now includes it.
        next = m_AdPlacementData->nextAdInsertionIndexPathForAdjustedIndexPath(*next);
    }
}

// Accepts an adjusted path that lies on an existing row and between the two ends of the range,
// both included.
bool MPStreamAdPlacer::shouldPlaceAdAtIndexPath(const MPIndexPath& indexPath)
{
    // Tested again for each position, because a delegate told of the previous ad can clear the
    // range before the next round.
    if (!m_TopConsideredIndexPath || !m_BottomConsideredIndexPath)
        return false;
    // With 10 items and 2 ads placed, the section has 12 adjusted rows: row 11 can take an ad, row
    // 12 is past the end and is refused.
    if (indexPath.row >= m_AdPlacementData->adjustedNumberOfItemsInSection(itemCount(indexPath.section), indexPath.section))
        return false;
    // Both ends are converted anew on each call, as every ad placed above an item moves that
    // item's adjusted row down.
    const auto top = m_AdPlacementData->adjustedIndexPathForOriginalIndexPath(m_TopConsideredIndexPath);
    const auto bottom = m_AdPlacementData->adjustedIndexPathForOriginalIndexPath(m_BottomConsideredIndexPath);
    return !(indexPath < *top) && !(*bottom < indexPath);
}

// The path plays no part in the choice; a position gets whichever ad the source hands out next.
// Null means that none is ready.
std::shared_ptr<MPNativeAdData> MPStreamAdPlacer::retrieveAdDataForInsertionPath(const MPIndexPath& /*indexPath*/)
{
    std::shared_ptr<MPNativeAd> ad = m_AdSource->dequeueAdForAdUnitIdentifier(m_AdUnitID);
    if (!ad)
        return nullptr;
    // Makes the placer the one the ad asks for a view controller and tells of modals and of
    // leaving the application.
    ad->delegate = weak_from_this();
    return std::make_shared<MPNativeAdData>(MPNativeAdData{m_AdUnitID, std::move(ad)});
}

bool MPStreamAdPlacer::isAdAtIndexPath(const MPIndexPath& indexPath)
{
    return m_AdPlacementData->isAdAtAdjustedIndexPath(indexPath);
}

uint64_t MPStreamAdPlacer::adjustedNumberOfItemsInSection(uint64_t numberOfItems, uint64_t section)
{
    return m_AdPlacementData->adjustedNumberOfItemsInSection(numberOfItems, section);
}

std::optional<MPIndexPath>
MPStreamAdPlacer::adjustedIndexPathForOriginalIndexPath(const std::optional<MPIndexPath>& indexPath)
{
    return m_AdPlacementData->adjustedIndexPathForOriginalIndexPath(indexPath);
}

std::optional<MPIndexPath>
MPStreamAdPlacer::originalIndexPathForAdjustedIndexPath(const std::optional<MPIndexPath>& indexPath)
{
    return m_AdPlacementData->originalIndexPathForAdjustedIndexPath(indexPath);
}

// Gives one result per path, in the order of the input.
std::vector<MPIndexPath> MPStreamAdPlacer::adjustedIndexPathsForOriginalIndexPaths(const std::vector<MPIndexPath>& indexPaths)
{
    std::vector<MPIndexPath> adjusted;
    for (const MPIndexPath& path : indexPaths)
        adjusted.push_back(*m_AdPlacementData->adjustedIndexPathForOriginalIndexPath(path));
    return adjusted;
}

std::vector<MPIndexPath> MPStreamAdPlacer::originalIndexPathsForAdjustedIndexPaths(const std::vector<MPIndexPath>& indexPaths)
{
    std::vector<MPIndexPath> originals;
    for (const MPIndexPath& path : indexPaths)
    {
        // An ad row has no content path, so positions in the result need not match those in the
        // input.
        if (const auto original = m_AdPlacementData->originalIndexPathForAdjustedIndexPath(path))
            originals.push_back(*original);
    }
    return originals;
}

// Each path adds one to its section's count, and a section not known before starts from 0.
void MPStreamAdPlacer::insertItemsAtIndexPaths(const std::vector<MPIndexPath>& indexPaths)
{
    m_AdPlacementData->insertItemsAtIndexPaths(indexPaths);
    for (const MPIndexPath& path : indexPaths)
        m_SectionCounts[path.section] = itemCount(path.section) + 1;
}

// Removes the items and also the ads that would be left at a section's end with no content after
// them. The ads go first, while the placement data and the counts still describe the list before
// the deletion.
void MPStreamAdPlacer::deleteItemsAtIndexPaths(const std::vector<MPIndexPath>& indexPaths)
{
    // The range calculation takes the last path for the highest row and walks backwards from it,
    // so the order matters.
    std::vector<MPIndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    std::set<uint64_t> sections;
    for (const MPIndexPath& path : sorted)
        sections.insert(path.section);

    std::vector<MPIndexPath> removed;
    for (const uint64_t section : sections)
    {
        std::vector<MPIndexPath> inSection;
        std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(inSection),
                     [section](const MPIndexPath& path) { return path.section == section; });
        const MPRowRange range = rangeToDeleteInSectionForOriginalContentIndexPaths(section, inSection);
        // Collected before the clearing, which would leave nothing to report.
        const std::vector<MPIndexPath> stranded =
            m_AdPlacementData->adjustedAdIndexPathsInAdjustedRangeInSection(range, section);
        removed.insert(removed.end(), stranded.begin(), stranded.end());
        m_AdPlacementData->clearAdsInAdjustedRangeInSection(range, section);
    }
    m_AdPlacementData->deleteItemsAtIndexPaths(sorted);
    // Each path takes one off an unsigned count, so an item must be listed once and its section's
    // count must have been set.
    for (const MPIndexPath& path : sorted)
        m_SectionCounts[path.section] = itemCount(path.section) - 1;

    // The delegate comes last, when placement and counts both describe the list after the
    // deletion.
    if (!removed.empty())
    {
        if (const auto listener = delegate.lock())
            listener->adPlacerDidRemoveAdsAtIndexPaths(*this, removed);
    }
}

// Gives the adjusted rows in which ads lose their content, as a start and a length. Take 10 items
// with ads at adjusted rows 3 and 9: deleting items 8 and 9 leaves item 7, at adjusted row 8, as
// the last one. The range is 8 with length 12 - 8 = 4, and the ad at row 9 falls in it.
MPRowRange MPStreamAdPlacer::rangeToDeleteInSectionForOriginalContentIndexPaths(uint64_t section,
                                                                                 const std::vector<MPIndexPath>& paths)
{
    const uint64_t count = itemCount(section);
    // If the section's last item stays, every ad still has content after it, and the empty range
    // removes none.
    if (paths.empty() || paths.back().row + 1 != count)
        return MPRowRange{0, 0};
    // The run of deleted rows that ends at the section's last row.
    MPIndexPath start = paths.back();
    // Of deleted rows 5, 8 and 9 in a section of 10, only 9 and 8 join the run; row 5 leaves a gap
    // and is passed over.
    for (auto path = paths.rbegin() + 1; path != paths.rend(); ++path)
    {
        if (path->row + 1 == start.row)
            start = *path;
    }
    const uint64_t adjustedCount = m_AdPlacementData->adjustedNumberOfItemsInSection(count, section);
    // The whole section goes, so all its ads go too. It also keeps start.row - 1 below from
    // wrapping round.
    if (start.row == 0)
        return MPRowRange{0, adjustedCount};
    // The range begins at the last kept item's own row, which does no harm to that item, as only
    // ads are cleared in it.
    const uint64_t kept =
        m_AdPlacementData->adjustedIndexPathForOriginalIndexPath(MPIndexPath{section, start.row - 1})->row;
    return MPRowRange{kept, adjustedCount - kept};
}

void MPStreamAdPlacer::moveItemAtIndexPathToIndexPath(const MPIndexPath& from, const MPIndexPath& to)
{
    m_AdPlacementData->moveItemAtIndexPathToIndexPath(from, to);
}

void MPStreamAdPlacer::insertSections(const std::set<uint64_t>& sections)
{
    m_AdPlacementData->insertSections(sections);
    insertItemCountSections(sections);
}

void MPStreamAdPlacer::deleteSections(const std::set<uint64_t>& sections)
{
    m_AdPlacementData->deleteSections(sections);
    deleteItemCountSections(sections);
}

// Moving section 0 to 2 with counts 4, 7, 2 first closes the gap to 7, 2 and then opens a new last
// section, which gives 7, 2, 4.
void MPStreamAdPlacer::moveSectionToSection(uint64_t from, uint64_t to)
{
    m_AdPlacementData->moveSectionToSection(from, to);
    // Read before the deletion shifts other counts into this place.
    const uint64_t count = itemCount(from);
    deleteItemCountSections({from});
    insertItemCountSections({to});
    m_SectionCounts[to] = count;
}

// Makes room for new sections in the count map. Indexes are taken in ascending order, so each is
// applied to a map that already has the lower new sections.
void MPStreamAdPlacer::insertItemCountSections(const std::set<uint64_t>& sections)
{
    for (const uint64_t inserted : sections)
    {
        const uint64_t largest = m_SectionCounts.empty() ? 0 : m_SectionCounts.rbegin()->first;
        // Runs from the top down so that no count is overwritten before it has been copied.
        // Inserting section 1 into counts 4, 7 copies the 7 to section 2 and leaves 4, 0, 7.
        for (uint64_t section = largest + 1; largest >= inserted && section-- > inserted;)
            m_SectionCounts[section + 1] = itemCount(section);
        m_SectionCounts[inserted] = 0;
    }
}

// Goes from the highest index to the lowest, so that closing one gap does not renumber the
// sections still to be deleted.
void MPStreamAdPlacer::deleteItemCountSections(const std::set<uint64_t>& sections)
{
    for (auto deleted = sections.rbegin(); deleted != sections.rend(); ++deleted)
    {
        const uint64_t largest = m_SectionCounts.empty() ? 0 : m_SectionCounts.rbegin()->first;
        for (uint64_t section = *deleted; largest >= *deleted && section <= largest; ++section)
            m_SectionCounts[section] = itemCount(section + 1);
        // The shift has moved each later count down by one, so the last entry is a leftover and
        // must go.
        m_SectionCounts.erase(largest);
    }
}

// The view may be a reused cell's content view that still shows another ad. A null view is
// accepted: nothing is attached, and the ad is sized for width 0.
void MPStreamAdPlacer::renderAdAtIndexPathInView(const MPIndexPath& indexPath,
                                                 const std::shared_ptr<foundation::View>& view)
{
    const std::shared_ptr<MPNativeAdData> data = m_AdPlacementData->adDataAtAdjustedIndexPath(indexPath);
    if (!data)
    {
        MPLogErrorFormat("-renderAdAtIndexPath: An ad does not exist at indexPath");
        return;
    }
    if (view)
    {
        // A copy of the list, since removing a subview changes the original during the loop.
        const std::vector<std::shared_ptr<foundation::View>> subviews = view->GetSubviews();
        for (const std::shared_ptr<foundation::View>& subview : subviews)
        {
            // Only ad views are taken out; other subviews stay where they are.
            if (dynamic_cast<MPNativeView*>(subview.get()))
                subview->RemoveFromSuperview();
        }
        if (const std::shared_ptr<foundation::View> adView = data->ad->retrieveAdViewWithError(nullptr))
            view->AddSubview(adView);
    }
    const MPSize size = sizeForAdWithMaximumWidthAndIndexPath(*data->ad, view ? view->GetBounds().width : 0.0f, indexPath);
    data->ad->updateAdViewSize(size);
}

MPSize MPStreamAdPlacer::sizeForAdAtIndexPathWithMaximumWidth(const MPIndexPath& indexPath, float maximumWidth)
{
    const std::shared_ptr<MPNativeAdData> data = m_AdPlacementData->adDataAtAdjustedIndexPath(indexPath);
    if (!data)
    {
        // A path without an ad still gets a usable size: for a width of 320 the answer is 320 by
        // 44.
        const MPSize size{maximumWidth, kDefaultAdHeight};
        MPLogWarnFormat("WARNING: + (CGSize)viewSizeHandler is NOT implemented for native ad renderer %@ at index path "
                        "%@. You MUST implement this method to ensure that ad placer native ad cells are correctly "
                        "sized. Returning a default size of %@ for now.",
                        "(null)", MPIndexPathDescription(indexPath), sizeDescription(size));
        return size;
    }
    const MPSize size = sizeForAdWithMaximumWidthAndIndexPath(*data->ad, maximumWidth, indexPath);
    data->ad->updateAdViewSize(size);
    return size;
}

// Asks the renderer's size handler first and falls back to the default height when there is no
// renderer or no handler.
MPSize MPStreamAdPlacer::sizeForAdWithMaximumWidthAndIndexPath(MPNativeAd& ad, float maximumWidth,
                                                               const MPIndexPath& indexPath)
{
    const std::optional<MPNativeViewSizeHandler> handler =
        ad.renderer ? ad.renderer->viewSizeHandler() : std::nullopt;
    if (handler && *handler)
    {
        const MPSize size = (*handler)(maximumWidth);
        // A height of -1 means that the handler leaves the height to be measured. If it answers
        // 320 by -1 and the view's frame is 96 high, the result is 320 by 96. When no view can be
        // had, the handler's size is returned unchanged.
        if (size.height != -1.0f)
            return size;
        const std::shared_ptr<foundation::View> measured = ad.retrieveAdViewForSizeCalculationWithError(nullptr);
        return measured ? fittingSize(*measured, size.width, kUnboundedHeight) : size;
    }
    const MPSize size{maximumWidth, kDefaultAdHeight};
    MPLogWarnFormat("WARNING: + (CGSize)viewSizeHandler is NOT implemented for native ad renderer %@ at index path %@. "
                    "You MUST implement this method to ensure that ad placer native ad cells are correctly sized. "
                    "Returning a default size of %@ for now.",
                    ad.renderer ? MPClassName(*ad.renderer) : std::string("(null)"), MPIndexPathDescription(indexPath),
                    sizeDescription(size));
    return size;
}

// Takes up a fill that had stopped for want of an ad.
void MPStreamAdPlacer::adSourceDidFinishRequest(MPNativeAdSource& /*source*/)
{
    fillAdsInConsideredRange();
}

std::shared_ptr<foundation::ViewController> MPStreamAdPlacer::viewControllerForPresentingModalView()
{
    return m_ViewController.lock();
}

// Returns true because the placer itself has this operation, whether or not its own delegate is
// there to be told. The next two callbacks do the same.
bool MPStreamAdPlacer::willPresentModalForNativeAd(MPNativeAd& /*ad*/)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdWillPresentModalForStreamAdPlacer(*this);
    return true;
}

bool MPStreamAdPlacer::didDismissModalForNativeAd(MPNativeAd& /*ad*/)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdDidDismissModalForStreamAdPlacer(*this);
    return true;
}

bool MPStreamAdPlacer::willLeaveApplicationFromNativeAd(MPNativeAd& /*ad*/)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdWillLeaveApplicationFromStreamAdPlacer(*this);
    return true;
}
} // namespace adnexa
