/*
 * Polls a table view with a repeating timer and hands the delegate the rows whose middle is on
 * screen. startTracking schedules the timer, each firing runs tick, and tick trims the visible
 * rows with isMajorityOfCellAtIndexPathVisible. Tracker and timer refer to each other meanwhile,
 * so dropping the last outside pointer does not end the polling.
 */
#include "publisher/AdnexaSDK/MPTableViewCellImpressionTracker.h"

#include "platform/foundation/RunLoop.h"

namespace adnexa
{
std::shared_ptr<MPTableViewCellImpressionTracker> MPTableViewCellImpressionTracker::initWithTableViewDelegate(
    std::shared_ptr<foundation::TableView> tableView, std::weak_ptr<MPTableViewCellImpressionTrackerDelegate> delegate)
{
    return std::shared_ptr<MPTableViewCellImpressionTracker>(
        new MPTableViewCellImpressionTracker(std::move(tableView), std::move(delegate)));
}

MPTableViewCellImpressionTracker::MPTableViewCellImpressionTracker(
    std::shared_ptr<foundation::TableView> tableView, std::weak_ptr<MPTableViewCellImpressionTrackerDelegate> delegate)
    : m_TableView(std::move(tableView)), m_Delegate(std::move(delegate))
{
}

MPTableViewCellImpressionTracker::~MPTableViewCellImpressionTracker()
{
    if (m_Timer)
        m_Timer->Invalidate();
}

void MPTableViewCellImpressionTracker::startTracking()
{
    // An earlier timer left running would keep firing beside the new one and report rows twice.
    stopTracking();
    // The timer holds the tracker while it runs.
    std::shared_ptr<MPTableViewCellImpressionTracker> self = shared_from_this();
    m_Timer = foundation::Timer::Make(kTickInterval, true, [self] { self->tick(); });
    foundation::RunLoop::Current().Schedule(m_Timer, foundation::kCommonRunLoopModes);
}

void MPTableViewCellImpressionTracker::stopTracking()
{
    // The timer may hold the last reference.
    const std::shared_ptr<MPTableViewCellImpressionTracker> self = shared_from_this();
    if (m_Timer)
        m_Timer->Invalidate();
    m_Timer.reset();
}

bool MPTableViewCellImpressionTracker::isMajorityOfCellAtIndexPathVisible(const foundation::IndexPath& indexPath) const
{
    const foundation::Rect row = m_TableView->RectForRowAtIndexPath(indexPath);
    // The upper bound is excluded. With bounds from y 100 and height 400, a 44-high row at y 80
    // has its middle at 102 and counts; one at y 70 has it at 92 and does not.
    const float middle = row.y + row.height / 2;
    const foundation::Rect& bounds = m_TableView->GetBounds();
    return 0 >= bounds.x && 0 < bounds.x + bounds.width && middle >= bounds.y && middle < bounds.y + bounds.height;
}

void MPTableViewCellImpressionTracker::tick()
{
    // Whatever the delegate does, the tracker lasts the tick.
    const std::shared_ptr<MPTableViewCellImpressionTracker> self = shared_from_this();
    std::vector<foundation::IndexPath> rows = m_TableView->IndexPathsForVisibleRows();
    // Only the end rows are tested. Erasing the front leaves at least one row, so back() stays
    // valid; of two rows both may go, which the empty test below catches.
    if (rows.size() > 1)
    {
        if (!isMajorityOfCellAtIndexPathVisible(rows.front()))
            rows.erase(rows.begin());
        if (!isMajorityOfCellAtIndexPathVisible(rows.back()))
            rows.pop_back();
    }
    if (rows.empty())
        return;
    if (const auto delegate = m_Delegate.lock())
        delegate->trackerDidDetectVisibleRowsAtIndexPaths(*this, rows);
}
} // namespace adnexa
