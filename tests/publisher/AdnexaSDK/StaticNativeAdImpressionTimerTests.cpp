#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPStaticNativeAdImpressionTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using adnexa::MPStaticNativeAdImpressionTimer;
using foundation::Application;
using foundation::Rect;
using foundation::RunLoop;
using foundation::View;
using foundation::Window;

class RecordingImpressions : public adnexa::MPStaticNativeAdImpressionTimerDelegate
{
public:
    int impressions = 0;
    std::function<void()> onImpression;
    void trackImpression() override
    {
        ++impressions;
        if (onImpression)
            onImpression();
    }
};

// Runs the steps inside a running application, the first once it is active,
// each on a turn of its own: an application event a step injects arrives
// before the next step. The last step ends the run, unless the run is left
// to end itself.
class SteppedApplication : public foundation::ApplicationDelegate
{
public:
    SteppedApplication(std::vector<std::function<void()>> steps, bool endsAfterSteps)
        : m_Steps(std::move(steps)), m_EndsAfterSteps(endsAfterSteps)
    {
    }
    void DidBecomeActive() override
    {
        if (!m_Started)
        {
            m_Started = true;
            RunStep(0);
        }
    }

private:
    void RunStep(size_t index)
    {
        if (index == m_Steps.size())
        {
            if (m_EndsAfterSteps)
                Application::Shared().InjectTerminate();
            return;
        }
        m_Steps[index]();
        RunLoop::Main().PerformOnMainQueue([this, index] { RunStep(index + 1); });
    }

    std::vector<std::function<void()>> m_Steps;
    bool m_EndsAfterSteps;
    bool m_Started = false;
};

// A window of 100 x 100 points with the ad's container, 100 x 60, fully in it.
class ImpressionTimerTest : public ::testing::Test
{
protected:
    ImpressionTimerTest()
    {
        RunLoop::Main().SetStepped(true);
        window->AddSubview(container);
        timer->delegate = recorder;
    }
    ~ImpressionTimerTest() override { RunLoop::Main().SetStepped(false); }

    static void Run(std::vector<std::function<void()>> steps, bool endsAfterSteps = true)
    {
        SteppedApplication application(std::move(steps), endsAfterSteps);
        Application::Shared().Run(application);
        Application::Shared().SetDelegate(nullptr);
    }
    // One look a quarter second after the last; the looks are the test's,
    // all within one turn, so the scheduled timer adds none of its own.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            foundation::AdvanceVirtualClock(MPStaticNativeAdImpressionTimer::kTickInterval);
            timer->tick();
        }
    }

    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    std::shared_ptr<View> container = std::make_shared<View>(Rect{0, 0, 100, 60});
    std::shared_ptr<RecordingImpressions> recorder = std::make_shared<RecordingImpressions>();
    std::shared_ptr<MPStaticNativeAdImpressionTimer> timer =
        MPStaticNativeAdImpressionTimer::initWithRequiredSecondsForImpressionRequiredViewVisibilityPercentage(
            1.0, 0.5f);
};

TEST_F(ImpressionTimerTest, HalfOnScreenCountsOnTheFifthLookAndALookOffScreenStartsAgain)
{
    const struct
    {
        Rect frame; // the container's, in the window
        bool hiddenParent;
        bool counts;
    } cases[] = {
        {{0, 0, 100, 60}, false, true},
        {{0, 70, 100, 60}, false, true},  // exactly half inside the window
        {{0, 71, 100, 60}, false, false}, // just under half
        {{0, 0, 100, 60}, true, false},   // inside, but under a hidden ancestor
    };
    for (const auto& c : cases)
    {
        auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
        window->AddSubview(parent);
        parent->AddSubview(container);
        container->SetFrame(c.frame);
        parent->hidden = c.hiddenParent;
        timer = MPStaticNativeAdImpressionTimer::
            initWithRequiredSecondsForImpressionRequiredViewVisibilityPercentage(1.0, 0.5f);
        timer->delegate = recorder;
        recorder->impressions = 0;
        Run({[&]
             {
                 timer->startTrackingView(container);
                 Ticks(4);
                 EXPECT_EQ(recorder->impressions, 0);
                 Ticks(1);
                 EXPECT_EQ(recorder->impressions, c.counts ? 1 : 0) << c.frame.y;
                 Ticks(8);
                 EXPECT_EQ(recorder->impressions, c.counts ? 1 : 0) << "told once";
             }});
        parent->RemoveFromSuperview();
    }
}

TEST_F(ImpressionTimerTest, ALookOffScreenRestartsTheSecond)
{
    Run({[&]
         {
             timer->startTrackingView(container);
             Ticks(4);
             container->hidden = true;
             Ticks(1);
             container->hidden = false;
             Ticks(4);
             EXPECT_EQ(recorder->impressions, 0) << "the stretch before the gap does not count";
             Ticks(1);
             EXPECT_EQ(recorder->impressions, 1);
         }});
}

TEST_F(ImpressionTimerTest, AnInactiveApplicationNeverCompletesAnImpression)
{
    Run({[&] { Application::Shared().InjectFocus(false); },
         [&]
         {
             ASSERT_EQ(Application::Shared().GetState(), foundation::ApplicationState::Inactive);
             timer->startTrackingView(container);
             Ticks(12);
             EXPECT_EQ(recorder->impressions, 0);
             Application::Shared().InjectFocus(true);
         },
         [&]
         {
             Ticks(5);
             EXPECT_EQ(recorder->impressions, 1) << "active again, a full second counts";
         }});
}

// Through the run loop's own quarter-second looks; the delegate lets the
// timer go from inside its call, and the run goes on a while after.
TEST_F(ImpressionTimerTest, TheScheduledLooksTellTheImpressionOnceToADelegateThatReleasesTheTimer)
{
    double startedAt = 0.0;
    double toldAt = 0.0;
    int ends = 0;
    recorder->onImpression = [&]
    {
        toldAt = foundation::GetClockTime();
        timer.reset();
        RunLoop::Main().PerformAfterDelay(&ends, 2.0, [] { Application::Shared().InjectTerminate(); });
    };
    // Should the impression never come, the run still ends.
    RunLoop::Main().PerformAfterDelay(&startedAt, 30.0, [] { Application::Shared().InjectTerminate(); });
    Run({[&]
         {
             timer->startTrackingView(container);
             startedAt = foundation::GetClockTime();
         },
         // A second call while tracking keeps the one schedule.
         [&] { timer->startTrackingView(container); }},
        false);
    RunLoop::Main().CancelPerformRequests(&startedAt);
    RunLoop::Main().CancelPerformRequests(&ends);
    EXPECT_EQ(recorder->impressions, 1);
    EXPECT_EQ(timer, nullptr);
    EXPECT_GE(toldAt - startedAt, 1.0 - 1e-6) << "a full second on screen";
}
} // namespace
