/*
 * Runs the shared Application from launch to termination with injected events, and checks which
 * delegate calls come out and in what order; a last test checks which URLs it agrees to open. Run
 * does not return until the application terminates, so each test prepares its events in the
 * delegate's launch callback, which Run itself calls. The delegate notes its calls as strings and
 * the tests compare the whole list, so an extra call fails just as a missing one does.
 * Application, run loop, clock, notification center and device profile are shared by the whole
 * process, so the tests put back what they change.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace foundation;

class RecordingDelegate : public ApplicationDelegate
{
public:
    std::vector<std::string> calls;
    // Called from inside DidFinishLaunching, once that call is noted and before didBecomeActive
    // arrives. It is a test's way into a run that has already taken over the thread; left empty,
    // it is skipped.
    std::function<void()> afterLaunch;

    bool DidFinishLaunching(const Dictionary&) override
    {
        calls.push_back("didFinishLaunching");
        if (afterLaunch)
            afterLaunch();
        return true;
    }
    void DidBecomeActive() override { calls.push_back("didBecomeActive"); }
    void WillResignActive() override { calls.push_back("willResignActive"); }
    void DidEnterBackground() override { calls.push_back("didEnterBackground"); }
    void WillEnterForeground() override { calls.push_back("willEnterForeground"); }
    void WillTerminate() override { calls.push_back("willTerminate"); }
    void DidReceiveMemoryWarning() override { calls.push_back("didReceiveMemoryWarning"); }
    bool OpenURL(const Value& url, const Value&, const Value&) override
    {
        // The URL goes into the entry so that a test can tell which one arrived. The value has to
        // hold a string, since the result of As is dereferenced directly.
        calls.push_back("openURL " + *url.As<std::string>());
        return true;
    }
};

class ApplicationRun : public ::testing::Test
{
protected:
    ApplicationRun() { RunLoop::Main().SetStepped(true); }
    ~ApplicationRun() override
    {
        RunLoop::Main().SetStepped(false);
        // The clock goes back to real time along with the run loop, because both outlive the
        // fixture and a later test in the process would inherit them.
        SetClockVirtual(false);
    }
};

TEST_F(ApplicationRun, LifeCycleEventsReachTheDelegateInPlatformOrder)
{
    // Focus calls come only on a change: two losses in a row give one willResignActive, and a gain
    // while already active gives nothing. Going to the background takes the focus away first, so
    // that one event gives two calls, and coming back gives the two opposite ones in mirrored
    // order.
    const struct
    {
        std::function<void(Application&)> inject;
        // Holds just the calls between launch and termination; the loop adds the ones common to
        // every case.
        std::vector<std::string> expected;
    } cases[] = {
        {[](Application&) {}, {}},
        {[](Application& a)
         {
             a.InjectFocus(false);
             a.InjectFocus(false);
             a.InjectFocus(true);
         },
         {"willResignActive", "didBecomeActive"}},
        {[](Application& a)
         {
             a.InjectBackground(true);
             a.InjectBackground(false);
         },
         {"willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive"}},
        {[](Application& a) { a.InjectFocus(true); }, {}},
        {[](Application& a) { a.InjectOpenURL(Value("bilm://x"), Value(), Value()); }, {"openURL bilm://x"}},
    };
    for (const auto& c : cases)
    {
        // Every case gets a new delegate but the same Application, so the loop also shows that Run
        // can be called again after a termination.
        RecordingDelegate delegate;
        Application& application = Application::Shared();
        delegate.afterLaunch = [&]
        {
            // Injected events wait until this callback has returned, which is why didBecomeActive
            // still comes ahead of them. Terminate is queued last: put first, it would end the run
            // before the case's own events were handled.
            c.inject(application);
            application.InjectTerminate();
        };
        application.Run(delegate);
        // The background case, for example, expects 2 launch calls, its own 4 and willTerminate, 7
        // in all.
        std::vector<std::string> expected{"didFinishLaunching", "didBecomeActive"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back("willTerminate");
        EXPECT_EQ(delegate.calls, expected);
        EXPECT_EQ(application.GetState(), ApplicationState::NotRunning);
    }
}

TEST_F(ApplicationRun, EventsLeftQueuedByATerminatedRunNeverReachALaterRun)
{
    RecordingDelegate first;
    Application& application = Application::Shared();
    first.afterLaunch = [&]
    {
        // Terminate comes first here on purpose, so the focus loss and the URL are still queued
        // when the run ends. Neither list may show them: the first run is over, and the second
        // must start with an empty queue.
        application.InjectTerminate();
        application.InjectFocus(false);
        application.InjectOpenURL(Value("bilm://stale"), Value(), Value());
    };
    application.Run(first);
    RecordingDelegate second;
    second.afterLaunch = [&] { application.InjectTerminate(); };
    application.Run(second);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willTerminate"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willTerminate"}));
}

TEST_F(ApplicationRun, SigtermTerminatesThroughTheRunLoop)
{
    RecordingDelegate delegate;
    int terminateNotifications = 0;
    NotificationCenter::Default().AddObserver(&terminateNotifications, kApplicationWillTerminateNotification,
                                              [&](const Notification&) { ++terminateNotifications; });
    // The signal is raised from a block on the main queue, so it arrives while the loop is running
    // and not during the launch callback. No InjectTerminate follows, so the signal alone has to
    // end the run.
    delegate.afterLaunch = [] { RunLoop::Main().PerformOnMainQueue([] { raise(SIGTERM); }); };
    Application::Shared().Run(delegate);
    // The observer captures a local counter by reference, so it must be removed before the test
    // returns.
    NotificationCenter::Default().RemoveObserver(&terminateNotifications);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willTerminate"}));
    EXPECT_EQ(terminateNotifications, 1);
}

// Caches that free memory on the warning hear it after the delegate.
TEST_F(ApplicationRun, AMemoryWarningReachesTheDelegateThenItsObservers)
{
    RecordingDelegate delegate;
    // The observer writes into the delegate's own list, which puts both kinds of call in one
    // sequence and makes their order testable. The delegate's address serves as the key for
    // removing it.
    NotificationCenter::Default().AddObserver(&delegate, kApplicationDidReceiveMemoryWarningNotification,
                                              [&](const Notification&)
                                              { delegate.calls.push_back("notification"); });
    delegate.afterLaunch = [&]
    {
        Application::Shared().InjectMemoryWarning();
        Application::Shared().InjectTerminate();
    };
    Application::Shared().Run(delegate);
    NotificationCenter::Default().RemoveObserver(&delegate);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "didReceiveMemoryWarning",
                                        "notification", "willTerminate"}));
}

// The system opens a URL only when some installed application serves its
// scheme; what it refuses is neither opened nor recorded.
TEST(ApplicationOpenURL, OnlySchemesAnInstalledApplicationServesOpen)
{
    const DeviceProfile saved = GetDeviceProfile();
    const struct
    {
        const char* servedSchemes; // null: the default profile
        const char* url;
        bool opened;
    } cases[] = {
        {nullptr, "https://bilm.example/", true},
        {nullptr, "HTTP://bilm.example/", true},
        {nullptr, "tel:555", true},
        {nullptr, "sms:555", true},
        {nullptr, "itms-apps://itunes.example/app/id1", true},
        {nullptr, "mailto:help@bilm.example", false},
        {nullptr, "adnexadeeplink://level/7", false},
        {nullptr, "bilm://store", false},
        {nullptr, "no scheme", false},
        {"Bilm, mailto", "bilm://store", true},
        {"Bilm, mailto", "mailto:help@bilm.example", true},
        {"Bilm, mailto", "https://bilm.example/", false},
        {"", "https://bilm.example/", false},
    };
    for (const auto& c : cases)
    {
        DeviceProfile profile;
        if (c.servedSchemes != nullptr)
            ParseDeviceProfile(std::string("servedSchemes = ") + c.servedSchemes + "\n", profile, nullptr);
        SetDeviceProfile(profile);
        // Opened URLs pile up in the shared Application across cases, so the check is on growth by
        // 1 or 0 and not on a total.
        const size_t before = Application::Shared().GetOpenedURLs().size();
        EXPECT_EQ(Application::Shared().OpenURL(c.url), c.opened) << c.url;
        ASSERT_EQ(Application::Shared().GetOpenedURLs().size(), before + (c.opened ? 1 : 0)) << c.url;
        if (c.opened)
            EXPECT_EQ(Application::Shared().GetOpenedURLs().back(), c.url);
    }
    SetDeviceProfile(saved);
}
} // namespace
