#pragma once
// Reports, four times a second while tracking, which rows of a table view
// are mostly on screen: the visible rows, less the first and the last when
// their middle line lies outside the table's visible part (a single visible
// row is always reported). It judges no time: the receiver decides how long
// a row must stay to count. A running tracker is kept alive by its timer
// until stopTracking. Main thread only.

#include "platform/foundation/TableView.h"
#include "platform/foundation/Timer.h"

#include <memory>
#include <vector>

namespace adnexa
{
class MPTableViewCellImpressionTracker;

class MPTableViewCellImpressionTrackerDelegate
{
public:
    virtual ~MPTableViewCellImpressionTrackerDelegate() = default;
    // Only on ticks that find a row.
    virtual void trackerDidDetectVisibleRowsAtIndexPaths(MPTableViewCellImpressionTracker& tracker,
                                                         const std::vector<foundation::IndexPath>& indexPaths) = 0;
};

class MPTableViewCellImpressionTracker : public std::enable_shared_from_this<MPTableViewCellImpressionTracker>
{
public:
    static constexpr double kTickInterval = 0.25;

    static std::shared_ptr<MPTableViewCellImpressionTracker>
    initWithTableViewDelegate(std::shared_ptr<foundation::TableView> tableView,
                              std::weak_ptr<MPTableViewCellImpressionTrackerDelegate> delegate);
    ~MPTableViewCellImpressionTracker();
    MPTableViewCellImpressionTracker(const MPTableViewCellImpressionTracker&) = delete;
    MPTableViewCellImpressionTracker& operator=(const MPTableViewCellImpressionTracker&) = delete;

    // Restarts the timer when it runs; it fires while the user scrolls too.
    void startTracking();
    void stopTracking();
    bool isMajorityOfCellAtIndexPathVisible(const foundation::IndexPath& indexPath) const;

private:
    MPTableViewCellImpressionTracker(std::shared_ptr<foundation::TableView> tableView,
                                     std::weak_ptr<MPTableViewCellImpressionTrackerDelegate> delegate);
    void tick();

    std::shared_ptr<foundation::TableView> m_TableView;
    std::weak_ptr<MPTableViewCellImpressionTrackerDelegate> m_Delegate;
    std::shared_ptr<foundation::Timer> m_Timer;
};
} // namespace adnexa
