/*
 * Stands between a table view and the host's data source and delegate, so that ad rows appear in
 * the table while the host goes on working with content paths. Calls from the table arrive with
 * adjusted paths; ad rows are answered here or by the stream placer, and other rows are translated
 * and passed to the host's object. The row count query doubles as the way the stream placer learns
 * each section's size, and a timer keeps it informed of the visible rows. In the other direction,
 * ads that the stream placer adds or removes become row insertions and deletions in the table.
 */
#include "publisher/AdnexaSDK/MPTableViewAdPlacer.h"

#include "publisher/AdnexaSDK/Internal/MPAdPlacerInvocation.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPViewAnimationsSetting.h"
#include "publisher/AdnexaSDK/MPTableViewAdditions.h"

namespace adnexa
{
namespace
{
using foundation::IndexPath;
using foundation::TableView;
using foundation::TableViewCell;
using foundation::TableViewCellEditingStyle;
using foundation::TableViewDataSource;
using foundation::TableViewDelegate;

} // namespace

// Without a positioning from the caller, the ad positions come from the server.
std::shared_ptr<MPTableViewAdPlacer> MPTableViewAdPlacer::placerWithTableViewViewControllerRendererConfigurations(
    std::shared_ptr<TableView> tableView, std::weak_ptr<foundation::ViewController> viewController,
    std::vector<MPNativeAdRendererConfiguration> configurations)
{
    return placerWithTableViewViewControllerAdPositioningRendererConfigurations(
        std::move(tableView), std::move(viewController), *MPServerAdPositioning::positioning(),
        std::move(configurations));
}

// Takes over the table. The host's data source and delegate must be set before this call, because
// they are read once here; assigning either on the table afterwards would put the placer out of
// the path.
std::shared_ptr<MPTableViewAdPlacer> MPTableViewAdPlacer::placerWithTableViewViewControllerAdPositioningRendererConfigurations(
    std::shared_ptr<TableView> tableView, std::weak_ptr<foundation::ViewController> viewController,
    const MPAdPositioning& positioning, std::vector<MPNativeAdRendererConfiguration> configurations)
{
    // The table pointer is passed as a copy, not moved, as the rest of the method still needs it.
    std::shared_ptr<MPTableViewAdPlacer> placer(new MPTableViewAdPlacer(tableView));
    placer->m_StreamAdPlacer =
        MPInstanceProvider::sharedProvider().buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
            std::move(viewController), positioning, std::move(configurations));
    // Set outside the constructor, as a shared pointer to the placer exists only now.
    placer->m_StreamAdPlacer->delegate = placer;
    // Saved before the table is pointed at the placer. The other way round, the placer would
    // record itself as the original and forward its calls to itself.
    placer->originalDataSource = tableView->dataSource;
    placer->originalDelegate = tableView->delegate;
    tableView->dataSource = placer;
    tableView->delegate = placer;
    // Ad rows are dequeued under this identifier, so its factory has to be known before the table
    // asks for the first ad cell.
    tableView->RegisterCellFactory(kTableViewAdPlacerReuseIdentifier, [](const std::string& identifier)
                                   { return std::make_shared<MPTableViewAdPlacerCell>(identifier); });
    mp_setAdPlacer(*tableView, placer);
    return placer;
}

MPTableViewAdPlacer::MPTableViewAdPlacer(std::shared_ptr<TableView> tableView) : m_TableView(std::move(tableView)) {}

// The table is held by a shared pointer, so it still exists here and its link can be tidied up.
MPTableViewAdPlacer::~MPTableViewAdPlacer()
{
    if (m_InsertionTimer)
        m_InsertionTimer->invalidate();
    // The link is cleared only if the table names no live placer, so one that has taken the table
    // over since then keeps its place.
    if (mp_adPlacer(*m_TableView) == nullptr)
        mp_setAdPlacer(*m_TableView, nullptr);
}

// Starts the regular look at the visible rows and then passes the load on.
void MPTableViewAdPlacer::loadAdsForAdUnitID(const std::string& adUnitID,
                                             std::shared_ptr<MPNativeAdRequestTargeting> targeting)
{
    // One timer serves all loads; a second load must not add another beside it.
    if (!m_InsertionTimer)
    {
        m_InsertionTimer = MPTimer::timerWithTimeInterval(kUpdateVisibleCellsInterval, shared_from_this(),
                                                          &MPTableViewAdPlacer::updateVisibleCells, true);
        // Set before scheduling. In the common modes the timer also fires while the user is
        // scrolling, which is when the visible rows change.
        m_InsertionTimer->runLoopMode = foundation::kCommonRunLoopModes;
        m_InsertionTimer->scheduleNow();
    }
    m_StreamAdPlacer->loadAdsForAdUnitID(adUnitID, std::move(targeting));
}

void MPTableViewAdPlacer::updateVisibleCells()
{
    // The stream placer expects content paths here, so this is the mp_ variant and not the table's
    // own list, which counts ad rows as well.
    const std::vector<IndexPath> visible = mp_indexPathsForVisibleRows(*m_TableView);
    // An empty list would clear the stream placer's range. Skipping it leaves the last range in
    // force, so ads that arrive meanwhile can still be placed there.
    if (!visible.empty())
        m_StreamAdPlacer->setVisibleIndexPaths(visible);
}

// The host's count is recorded before the adjusted one is worked out, so each time the table asks,
// the stream placer is brought up to date. With 10 items and 2 ads placed, the table is told 12.
// If the data source is gone, the section has no content.
uint64_t MPTableViewAdPlacer::NumberOfRowsInSection(TableView& tableView, uint64_t section)
{
    const std::shared_ptr<TableViewDataSource> source = originalDataSource.lock();
    const uint64_t count = source ? source->NumberOfRowsInSection(tableView, section) : 0;
    m_StreamAdPlacer->setItemCountForSection(count, section);
    return m_StreamAdPlacer->adjustedNumberOfItemsInSection(count, section);
}

// An ad row gets a cell of the placer's own kind, filled by the stream placer; the host's data
// source is never asked about it.
std::shared_ptr<TableViewCell> MPTableViewAdPlacer::CellForRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
    {
        std::shared_ptr<TableViewCell> cell =
            tableView.DequeueReusableCellWithIdentifierForIndexPath(kTableViewAdPlacerReuseIdentifier, path);
        // Keeps an ad view that is larger than its row from drawing over the neighbouring rows.
        cell->clipsToBounds = true;
        m_StreamAdPlacer->renderAdAtIndexPathInView(path, cell->GetContentView());
        return cell;
    }
    const std::shared_ptr<TableViewDataSource> source = originalDataSource.lock();
    // The host sees its own row number: with an ad at row 3, table row 6 is its row 5. Null is
    // returned when the data source is gone or the path has no content row.
    const auto original = m_StreamAdPlacer->originalIndexPathForAdjustedIndexPath(path);
    return source && original ? source->CellForRowAtIndexPath(tableView, *original) : nullptr;
}

// Section numbers need no translation, here or in the header methods, because ads add rows and
// never sections. An empty answer is passed on as it is.
std::optional<uint64_t> MPTableViewAdPlacer::NumberOfSectionsInTableView(TableView& tableView)
{
    const std::shared_ptr<TableViewDataSource> source = originalDataSource.lock();
    return source ? source->NumberOfSectionsInTableView(tableView) : std::nullopt;
}

std::optional<std::string> MPTableViewAdPlacer::TitleForHeaderInSection(TableView& tableView, uint64_t section)
{
    const std::shared_ptr<TableViewDataSource> source = originalDataSource.lock();
    return source ? source->TitleForHeaderInSection(tableView, section) : std::nullopt;
}

// An ad row can never be edited. For content the host decides, and true stands in when no answer
// comes back, because the table now asks the placer and not the host.
std::optional<bool> MPTableViewAdPlacer::CanEditRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
        return false;
    return MPAdPlacerInvocation(originalDataSource.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDataSource& source, const IndexPath& original)
                                { return source.CanEditRowAtIndexPath(tableView, original); })
        .value_or(true);
}

// The default is false here, unlike for editing: rows stay put unless the host's data source says
// that they can move.
std::optional<bool> MPTableViewAdPlacer::CanMoveRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDataSource.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDataSource& source, const IndexPath& original)
                                { return source.CanMoveRowAtIndexPath(tableView, original); })
        .value_or(false);
}

// The result is true however the host answers, since the table's question is put to the placer,
// which has the operation.
bool MPTableViewAdPlacer::CommitEditingStyleForRowAtIndexPath(TableView& tableView, TableViewCellEditingStyle style,
                                                              const IndexPath& path)
{
    MPAdPlacerInvocation(originalDataSource.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDataSource& source, const IndexPath& original)
                         { return source.CommitEditingStyleForRowAtIndexPath(tableView, style, original); });
    return true;
}

bool MPTableViewAdPlacer::MoveRowAtIndexPathToIndexPath(TableView& tableView, const IndexPath& from,
                                                        const IndexPath& to)
{
    // Each end is translated on its own, and the host is called only if both turn out to be
    // content rows.
    const std::shared_ptr<TableViewDataSource> source = originalDataSource.lock();
    const auto originalFrom = m_StreamAdPlacer->originalIndexPathForAdjustedIndexPath(from);
    const auto originalTo = m_StreamAdPlacer->originalIndexPathForAdjustedIndexPath(to);
    // A destination on an ad row has no original path: nothing to hand on.
    if (source && originalFrom && originalTo)
        source->MoveRowAtIndexPathToIndexPath(tableView, *originalFrom, *originalTo);
    return true;
}

// For an ad row the query also has an effect, as the stream placer tells the ad the size it has
// worked out for the table's present width. Content rows without an answer from the host take the
// table's rowHeight.
std::optional<float> MPTableViewAdPlacer::HeightForRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
        return m_StreamAdPlacer->sizeForAdAtIndexPathWithMaximumWidth(path, tableView.GetBounds().width).height;
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDelegate& listener, const IndexPath& original)
                                { return listener.HeightForRowAtIndexPath(tableView, original); })
        .value_or(tableView.rowHeight);
}

std::optional<float> MPTableViewAdPlacer::HeightForHeaderInSection(TableView& tableView, uint64_t section)
{
    const std::shared_ptr<TableViewDelegate> listener = originalDelegate.lock();
    return listener ? listener->HeightForHeaderInSection(tableView, section) : std::nullopt;
}

// The cell is handed on unchanged; only the path is translated to the host's numbering.
bool MPTableViewAdPlacer::WillDisplayCellForRowAtIndexPath(TableView& tableView, TableViewCell& cell,
                                                           const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.WillDisplayCellForRowAtIndexPath(tableView, cell, original); });
    return true;
}

bool MPTableViewAdPlacer::DidEndDisplayingCellForRowAtIndexPath(TableView& tableView, TableViewCell& cell,
                                                                const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.DidEndDisplayingCellForRowAtIndexPath(tableView, cell, original); });
    return true;
}

// The outer optional says whether there is an answer at all, the inner one which row to select,
// with empty meaning none. The path is translated twice: with an ad at row 3, table row 6 reaches
// the host as 5, and an answer of 5 goes back as 6.
std::optional<std::optional<IndexPath>> MPTableViewAdPlacer::WillSelectRowAtIndexPath(TableView& tableView,
                                                                                     const IndexPath& path)
{
    const auto answer = MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                             [&](TableViewDelegate& listener, const IndexPath& original)
                                             { return listener.WillSelectRowAtIndexPath(tableView, original); });
    // Without an answer the row asked about is selected, as in a table whose delegate does not
    // step in.
    if (!answer)
        return std::optional<IndexPath>(path);
    // The result becomes the inner optional, so the outer one has a value even if the inner one is
    // empty. A refusal by the host therefore stays distinct from no answer.
    return m_StreamAdPlacer->adjustedIndexPathForOriginalIndexPath(*answer);
}

// Works as for selecting, with the same two translations and the same meaning of the two
// optionals.
std::optional<std::optional<IndexPath>> MPTableViewAdPlacer::WillDeselectRowAtIndexPath(TableView& tableView,
                                                                                       const IndexPath& path)
{
    const auto answer = MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                             [&](TableViewDelegate& listener, const IndexPath& original)
                                             { return listener.WillDeselectRowAtIndexPath(tableView, original); });
    // No answer lets the deselection of this very row go ahead.
    if (!answer)
        return std::optional<IndexPath>(path);
    return m_StreamAdPlacer->adjustedIndexPathForOriginalIndexPath(*answer);
}

// The host must not hear of a selected ad row, as it has no content item for it. The selection is
// taken back at once and without animation, so the ad does not stay highlighted.
bool MPTableViewAdPlacer::DidSelectRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
    {
        tableView.DeselectRowAtIndexPath(path, false);
        return true;
    }
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.DidSelectRowAtIndexPath(tableView, original); });
    return true;
}

// Passes the content path on; the host's own return value is dropped, as in the other
// notifications that return true.
bool MPTableViewAdPlacer::DidDeselectRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.DidDeselectRowAtIndexPath(tableView, original); });
    return true;
}

// Highlighting stays allowed unless the host's delegate answers otherwise.
std::optional<bool> MPTableViewAdPlacer::ShouldHighlightRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDelegate& listener, const IndexPath& original)
                                { return listener.ShouldHighlightRowAtIndexPath(tableView, original); })
        .value_or(true);
}

bool MPTableViewAdPlacer::DidHighlightRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.DidHighlightRowAtIndexPath(tableView, original); });
    return true;
}

bool MPTableViewAdPlacer::DidUnhighlightRowAtIndexPath(TableView& tableView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.DidUnhighlightRowAtIndexPath(tableView, original); });
    return true;
}

// Decides in three stages: ad rows have no style, then the host's delegate is asked, and last the
// style follows from whether the row can be edited.
std::optional<TableViewCellEditingStyle> MPTableViewAdPlacer::EditingStyleForRowAtIndexPath(TableView& tableView,
                                                                                           const IndexPath& path)
{
    if (m_StreamAdPlacer->isAdAtIndexPath(path))
        return TableViewCellEditingStyle::None;
    const auto answer = MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                             [&](TableViewDelegate& listener, const IndexPath& original)
                                             { return listener.EditingStyleForRowAtIndexPath(tableView, original); });
    if (answer)
        return answer;
    // CanEditRowAtIndexPath falls back to true, so a content row about which the host says nothing
    // gets the Delete style. A host that answers false there gets None without having to implement
    // this method too.
    return CanEditRowAtIndexPath(tableView, path).value_or(false) ? TableViewCellEditingStyle::Delete
                                                                  : TableViewCellEditingStyle::None;
}

// The placer has to supply a title itself when the host gives none. The fallback is a fixed
// English word and is not localised here.
std::optional<std::string> MPTableViewAdPlacer::TitleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView,
                                                                                                 const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDelegate& listener, const IndexPath& original)
                                { return listener.TitleForDeleteConfirmationButtonForRowAtIndexPath(tableView, original); })
        .value_or("Delete");
}

// Indents by default; only an answer from the host can turn it off.
std::optional<bool> MPTableViewAdPlacer::ShouldIndentWhileEditingRowAtIndexPath(TableView& tableView,
                                                                                const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDelegate& listener, const IndexPath& original)
                                { return listener.ShouldIndentWhileEditingRowAtIndexPath(tableView, original); })
        .value_or(true);
}

// Level 0, no indentation, applies when the host gives no level.
std::optional<int64_t> MPTableViewAdPlacer::IndentationLevelForRowAtIndexPath(TableView& tableView,
                                                                              const IndexPath& path)
{
    return MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                                [&](TableViewDelegate& listener, const IndexPath& original)
                                { return listener.IndentationLevelForRowAtIndexPath(tableView, original); })
        .value_or(0);
}

// The tap is reported under the content path, so the host can look up its item directly.
bool MPTableViewAdPlacer::AccessoryButtonTappedForRowWithIndexPath(TableView& tableView, const IndexPath& path)
{
    MPAdPlacerInvocation(originalDelegate.lock(), *m_StreamAdPlacer, path,
                         [&](TableViewDelegate& listener, const IndexPath& original)
                         { return listener.AccessoryButtonTappedForRowWithIndexPath(tableView, original); });
    return true;
}

// No path is involved, so the call goes straight through. Unlike the row notifications, it returns
// the host's own answer, and false when there is no delegate.
bool MPTableViewAdPlacer::ScrollViewDidScroll(TableView& tableView)
{
    const std::shared_ptr<TableViewDelegate> listener = originalDelegate.lock();
    return listener && listener->ScrollViewDidScroll(tableView);
}

// Turns a newly placed ad into an inserted table row. The stream placer counts the ad already, so
// a row count asked for during the update agrees with the insertion.
void MPTableViewAdPlacer::adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer&, const MPIndexPath& indexPath)
{
    // The table's own list is right here, because the ad's path is an adjusted one and must be
    // compared with adjusted rows.
    const std::vector<IndexPath> visible = m_TableView->IndexPathsForVisibleRows();
    // A row that lands below what can be seen need not move into place.
    const MPViewAnimationsSetting animations(visible.empty() || !(visible.back() < indexPath));
    mp_beginUpdates(*m_TableView);
    m_TableView->InsertRowsAtIndexPaths({indexPath}, foundation::TableViewRowAnimation::Middle);
    mp_endUpdates(*m_TableView);
}

// Takes the removed ads out in one batch, with animations off. The paths are those from before the
// removal, which are the rows the table still shows.
void MPTableViewAdPlacer::adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer&, const std::vector<MPIndexPath>& indexPaths)
{
    const MPViewAnimationsSetting animations(false);
    mp_beginUpdates(*m_TableView);
    m_TableView->DeleteRowsAtIndexPaths(indexPaths, foundation::TableViewRowAnimation::None);
    mp_endUpdates(*m_TableView);
}

// Passes the event on under the placer's own identity, so the host hears from the object it
// created and not from the stream placer inside it. The two methods after this one follow the same
// pattern.
bool MPTableViewAdPlacer::nativeAdWillPresentModalForStreamAdPlacer(MPStreamAdPlacer&)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdWillPresentModalForTableViewAdPlacer(*this);
    return true;
}

bool MPTableViewAdPlacer::nativeAdDidDismissModalForStreamAdPlacer(MPStreamAdPlacer&)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdDidDismissModalForTableViewAdPlacer(*this);
    return true;
}

bool MPTableViewAdPlacer::nativeAdWillLeaveApplicationFromStreamAdPlacer(MPStreamAdPlacer&)
{
    if (const auto listener = delegate.lock())
        listener->nativeAdWillLeaveApplicationFromTableViewAdPlacer(*this);
    return true;
}
} // namespace adnexa
