// The native video's impression rule: a share of the view visible for a
// stretch of playback time, counted on the play positions reported.
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoImpressionAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using adnexa::ADNEXANativeVideoImpressionAgent;

// One progress report: the play position and how much of the 100-point-high
// view lies inside the 480-point window (it sits at y = 480 - shown).
struct Report
{
    double time;
    // Left out, the whole view is visible, so Report{1.0} and Reports(1, 30) both mean fully on
    // screen.
    float shown = 100;
};

// Reports at 0.1-second steps from `from` to `to`, the view showing `shown`.
std::vector<Report> Reports(int fromTenths, int toTenths, float shown = 100)
{
    // Counting in whole tenths and dividing at the end keeps rounding errors from adding up over
    // the steps. Both ends are included: Reports(1, 30) gives 30 reports, from 0.1 to 3.0.
    std::vector<Report> reports;
    for (int t = fromTenths; t <= toTenths; ++t)
        reports.push_back({t / 10.0, shown});
    return reports;
}

// Lays the parts end to end in the order given without sorting, so the play position may jump
// backwards, as it does in the replay case.
std::vector<Report> Join(std::initializer_list<std::vector<Report>> parts)
{
    std::vector<Report> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(NativeVideoImpressionAgent, TheImpressionNeedsTheShareForTheWholeStretchOfPlayback)
{
    struct Case
    {
        const char* what;
        std::vector<Report> reports;
        // The position of the first true answer; nothing when none comes.
        std::optional<double> firstTrueAt;
    };
    // The stretch starts at the first report with enough of the view showing, not at position 0:
    // 0.1 + 2.0 = 2.1. The short report at 1.1 moves the start to 1.2, hence 3.2. In the replay
    // case 5.0 to 6.0 gives one second, then the jump back to 0 starts over and ends at 2.0.
    const Case cases[] = {
        {"visible from 0.1", Reports(1, 30), 2.1},
        {"a report short of the share restarts the count", Join({Reports(1, 10), {{1.1, 20}}, Reports(12, 40)}), 3.2},
        {"exactly the share counts", Reports(1, 30, 50), 2.1},
        {"less than the share never counts", Reports(1, 30, 49), std::nullopt},
        {"a replay from 0 restarts the stretch", Join({Reports(50, 60), Reports(0, 30)}), 2.0},
        {"a paused video earns nothing however often asked", std::vector<Report>(50, Report{1.0}), std::nullopt},
        {"once earned it stays earned off screen", Join({Reports(0, 20), Reports(21, 30, 0)}), 2.0},
    };
    for (const Case& c : cases)
    {
        // The agent remembers its stretch and its earned impression, so a case needs its own
        // window, view and agent.
        foundation::Window window({0, 0, 320, 480});
        const auto view = std::make_shared<foundation::View>(foundation::Rect{0, 380, 320, 100});
        window.AddSubview(view);
        ADNEXANativeVideoImpressionAgent agent(view, 0.5f, 2.0);
        std::optional<double> firstTrue;
        for (const Report& report : c.reports)
        {
            // The frame must be moved before the question, because the answer depends on where the
            // view is now. With 20 shown, y is 460 and 20 of 100 points lie above the window's
            // lower edge; with 0 shown, y is 480 and nothing does.
            view->SetFrame({0, 480 - report.shown, 320, 100});
            const bool answer = agent.shouldTrackImpressionWithCurrentPlaybackTime(report.time);
            if (answer && !firstTrue)
                firstTrue = report.time;
            // firstTrue is set just above, so the first true answer passes too. From then on a
            // false answer fails, and before it a true one cannot slip by unrecorded.
            EXPECT_EQ(answer, firstTrue.has_value()) << c.what << " at " << report.time << ": never false once true";
        }
        // Must stop the test on a mismatch, since the comparison below dereferences both
        // optionals.
        ASSERT_EQ(firstTrue.has_value(), c.firstTrueAt.has_value()) << c.what;
        if (firstTrue)
            EXPECT_NEAR(*firstTrue, *c.firstTrueAt, 1e-9) << c.what;
    }
}

TEST(NativeVideoImpressionAgent, AViewThatIsGoneOrOutOfAWindowMeasuresAsNotVisible)
{
    auto loose = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 100});
    // Full size and far past two seconds of playback, yet never added to a window, so the stretch
    // must not start.
    ADNEXANativeVideoImpressionAgent outside(loose, 0.5f, 2.0);
    for (const Report& report : Reports(0, 30))
        EXPECT_FALSE(outside.shouldTrackImpressionWithCurrentPlaybackTime(report.time)) << report.time;

    foundation::Window window({0, 0, 320, 480});
    auto view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 100});
    window.AddSubview(view);
    ADNEXANativeVideoImpressionAgent agent(view, 0.5f, 2.0);
    EXPECT_FALSE(agent.shouldTrackImpressionWithCurrentPlaybackTime(0.0));
    // The position where the running stretch began. Here that is 0.0, so -1.0 rather than 0 has to
    // mark that no stretch is running.
    EXPECT_EQ(agent.visibilitySatisfiedPlaybackTime(), 0.0);
    // The view has to leave the window and the local pointer has to go before the agent's weak
    // reference finds nothing. Position 2.5 is 2.5 seconds after the start, enough for an
    // impression had the view still counted.
    view->RemoveFromSuperview();
    view.reset();
    EXPECT_FALSE(agent.shouldTrackImpressionWithCurrentPlaybackTime(2.5)) << "the view is gone";
    EXPECT_EQ(agent.visibilitySatisfiedPlaybackTime(), -1.0);
}

TEST(NativeVideoImpressionAgent, TheTrackingsMakerBuildsAnAgentWithTheThresholdsItIsGiven)
{
    const auto view = std::make_shared<foundation::View>();
    // The maker hands back the base type, so the cast below is what proves which agent was built.
    // The thresholds differ from those in the tests above, and both are exact in binary, which
    // allows plain equality.
    const std::shared_ptr<adnexa::MPVASTImpressionAgent> made =
        ADNEXANativeVideoImpressionAgent::maker()(view, 0.25f, 3.5);
    const auto* agent = dynamic_cast<const ADNEXANativeVideoImpressionAgent*>(made.get());
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->measuredVideoView().lock(), view);
    EXPECT_EQ(agent->requiredVisiblePercentage(), 0.25f);
    EXPECT_EQ(agent->requiredPlaybackDuration(), 3.5);
}
} // namespace
