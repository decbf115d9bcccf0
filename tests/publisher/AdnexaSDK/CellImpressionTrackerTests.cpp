/*
 * Checks which table rows the impression tracker reports as visible, and how long it goes on
 * reporting. The tests place a window over the rows, step the virtual clock by one tracker
 * interval, run the main loop once and read what reached the delegate. Tracking has to be started
 * before a tick can report, and it has to be stopped again because the timer lives in the shared
 * main loop.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/MPTableViewCellImpressionTracker.h"
#include "tests/publisher/AdnexaSDK/ListViewFixtures.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{
using adnexa::MPTableViewCellImpressionTracker;
using foundation::IndexPath;
using testing::ElementsAre;

// Keeps one entry per callback, so the number of entries shows how many ticks reported and not
// just which rows.
class RecordingTrackerDelegate : public adnexa::MPTableViewCellImpressionTrackerDelegate
{
public:
    void trackerDidDetectVisibleRowsAtIndexPaths(MPTableViewCellImpressionTracker&,
                                                 const std::vector<IndexPath>& paths) override
    {
        reports.push_back(paths);
    }
    std::vector<std::vector<IndexPath>> reports;
};

// A table of 44-point rows on a virtual clock.
class CellImpressionTrackerTest : public ::testing::Test
{
protected:
    CellImpressionTrackerTest()
    {
        foundation::SetClockVirtual(true);
        table->dataSource = rows;
    }
    ~CellImpressionTrackerTest() override
    {
        // A running timer would keep the tracker alive and fire into the next test. This also
        // means that tracker must not be null when a test ends.
        tracker->stopTracking();
        foundation::SetClockVirtual(false);
    }
    void Show(float height, float offset)
    {
        table->SetFrame({0, 0, 320, height});
        table->ReloadData();
        table->SetContentOffset(offset);
    }
    // Moves by exactly one interval and runs one turn, so one running timer reports at most once
    // per call.
    void Tick()
    {
        foundation::AdvanceVirtualClock(MPTableViewCellImpressionTracker::kTickInterval);
        foundation::RunLoop::Main().RunTurn();
    }

    // One section with 20 rows; index paths below are section first, then row.
    std::shared_ptr<CountedRows> rows = std::make_shared<CountedRows>(std::vector<uint64_t>{20});
    std::shared_ptr<foundation::TableView> table = std::make_shared<foundation::TableView>();
    std::shared_ptr<RecordingTrackerDelegate> delegate = std::make_shared<RecordingTrackerDelegate>();
    std::shared_ptr<MPTableViewCellImpressionTracker> tracker =
        MPTableViewCellImpressionTracker::initWithTableViewDelegate(table, delegate);
};

TEST_F(CellImpressionTrackerTest, TheEndRowsCountOnlyWithTheirMiddleOnScreen)
{
    // First case: the window covers 30.8 to 115.8. Row 0 has its middle at 22, outside; row 1 is
    // wholly inside; row 2 has its middle at 110, inside. Third case: 34 to 54 touches rows 0 and
    // 1, whose middles at 22 and 66 are both outside.
    const struct
    {
        float height, offset;
        std::vector<IndexPath> reported;
    } cases[] = {
        // Top row 30 % visible, bottom row 63 % visible.
        {85.0f, 30.8f, {{0, 1}, {0, 2}}},
        // One row, whatever its share on screen.
        {10.0f, 2.0f, {{0, 0}}},
        // Two rows whose middles both lie outside.
        {20.0f, 34.0f, {}},
    };
    tracker->startTracking();
    for (const auto& c : cases)
    {
        Show(c.height, c.offset);
        delegate->reports.clear();
        Tick();
        // With no rows to report the delegate is not called at all, which differs from a call with
        // an empty list.
        if (c.reported.empty())
            EXPECT_TRUE(delegate->reports.empty());
        else
            EXPECT_THAT(delegate->reports, ElementsAre(c.reported)) << c.offset;
    }
}

TEST_F(CellImpressionTrackerTest, RowsThatStayAreReportedOnEveryTickUntilTrackingStops)
{
    Show(88.0f, 0.0f);
    Tick();
    EXPECT_TRUE(delegate->reports.empty()) << "not yet tracking";
    tracker->startTracking();
    tracker->startTracking();
    Tick();
    Tick();
    EXPECT_THAT(delegate->reports, ElementsAre(ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}),
                                               ElementsAre(IndexPath{0, 0}, IndexPath{0, 1})))
        << "a restart runs one timer";

    std::weak_ptr<MPTableViewCellImpressionTracker> watched = tracker;
    tracker.reset();
    Tick();
    EXPECT_EQ(delegate->reports.size(), 3u) << "the timer keeps a tracking tracker alive";
    // Stopping releases the timer's hold, the last one, so the tracker is gone when the call has
    // finished.
    watched.lock()->stopTracking();
    EXPECT_TRUE(watched.expired());
    // The fixture's destructor calls stopTracking on this pointer, so it needs a tracker again.
    tracker = MPTableViewCellImpressionTracker::initWithTableViewDelegate(table, delegate);
}
} // namespace
