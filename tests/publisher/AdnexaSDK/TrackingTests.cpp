/*
 * Checks which tracking requests the library sends, and when, by reading what a loopback server
 * was asked for. The fixture points the library at that server through the bundle's text and
 * switches it to plain HTTP; each test then triggers a tracker and turns the main loop until the
 * expected number of requests is in. The conversion flag lives in the user defaults and the HTTPS
 * switch is global, so both are put back around each test.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPAdConversionTracker.h"
#include "publisher/AdnexaSDK/Internal/MPAnalyticsTracker.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPSessionTracker.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// An ad server on the loopback, named by the bundle, reached over HTTP.
class TrackingTest : public ::testing::Test
{
protected:
    TrackingTest()
        : m_Bundle("AdnexaAdServerHost = " + server.Url("").substr(7) +
                   "\nCFBundleIdentifier = com.example.runner\nCFBundleShortVersionString = 1.4 beta\n")
    {
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
        LibraryTestBundle::ClearUserDefaults();
    }
    // Transfers are given up to ten seconds to end while the server still exists and before the
    // scheme is switched back; the members are destroyed after this body.
    ~TrackingTest() override
    {
        net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10));
        adnexa::MPAPIEndpoints::setUsesHTTPS(true);
        LibraryTestBundle::ClearUserDefaults();
    }

    // Turns the main loop until the server has `count` requests and their
    // answers have had time to come back.
    void RunUntilRequests(size_t count)
    {
        // The count is the total since the server started, not the number of new requests.
        // Reaching the time limit is no failure here, so callers check the number themselves. The
        // 200 ms that follow also give a surplus request time to show up.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (server.Requests().size() < count && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        const auto settle = std::chrono::steady_clock::now() + 200ms;
        while (std::chrono::steady_clock::now() < settle)
            foundation::RunLoop::Main().RunTurn();
    }
    static bool ConversionRecorded()
    {
        // A missing value, one that is not a number, and zero all mean that no conversion is
        // recorded.
        const auto flag = foundation::UserDefaults::Standard().ObjectForKey(adnexa::kMPConversionDefaultsKey);
        return flag && flag->As<foundation::Number>() && flag->As<foundation::Number>()->AsInteger() != 0;
    }

    // Has to stand before m_Bundle: members are built in the order of declaration, and the
    // bundle's text needs the server's URL.
    LoopbackHttpServer server;

private:
    LibraryTestBundle m_Bundle;
};

TEST_F(TrackingTest, AConversionCountsOnlyWhenAnsweredWithABodyAndIsThenNeverSentAgain)
{
    adnexa::MPAdConversionTracker& tracker = adnexa::MPAdConversionTracker::sharedConversionTracker();
    // Status 200 with an empty body leaves the flag unset, so the next report for the same
    // application is sent again.
    server.Answer("/m/open", LoopbackReply{200, "OK", {}, ""});
    tracker.reportApplicationOpenForApplicationID("id123");
    RunUntilRequests(1);
    EXPECT_FALSE(ConversionRecorded());

    server.Answer("/m/open", LoopbackReply{200, "OK", {}, "ok"});
    tracker.reportApplicationOpenForApplicationID("id123");
    RunUntilRequests(2);
    EXPECT_TRUE(ConversionRecorded());

    tracker.reportApplicationOpenForApplicationID("id456");
    // Two requests are already in, so the first loop ends at once and the settling time is what
    // would let a third one arrive. The other ID shows that the record holds whichever application
    // is reported.
    RunUntilRequests(2);
    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/m/open?v=8&udid=ifa:A1B2C3D4-E5F6-4789-8ABC-DEF012345678&id=id123&av=1.4%20beta");
}

TEST_F(TrackingTest, LaunchAndEachReturnToTheForegroundSendASession)
{
    adnexa::MPSessionTracker::load();
    // The tracker must be loaded before these are posted. One launch and two returns to the
    // foreground make three requests, all with the bundle's own identifier and st=1, which the
    // conversion request does not carry.
    foundation::NotificationCenter::Default().Post(foundation::kApplicationDidFinishLaunchingNotification);
    foundation::NotificationCenter::Default().Post(foundation::kApplicationWillEnterForegroundNotification);
    foundation::NotificationCenter::Default().Post(foundation::kApplicationWillEnterForegroundNotification);
    RunUntilRequests(3);

    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const LoopbackRequest& request : requests)
        EXPECT_EQ(request.target, "/m/open?v=8&udid=ifa:A1B2C3D4-E5F6-4789-8ABC-DEF012345678&id=com.example.runner"
                                  "&av=1.4%20beta&st=1");
}

TEST_F(TrackingTest, ImpressionAndClickGoToTheirTrackingURLs)
{
    net::HeaderFields headers;
    headers.Set("X-Imptracker", server.Url("/imp?a=1"));
    headers.Set("X-Clickthrough", server.Url("/click"));
    const adnexa::MPAdConfiguration configuration(headers, {});
    const auto tracker = adnexa::MPCoreInstanceProvider::sharedProvider().sharedMPAnalyticsTracker();
    tracker->trackImpressionForConfiguration(configuration);
    // Waiting between the two calls fixes the order of arrival, so the targets can be checked by
    // position. The last two URLs are sent together and are only counted.
    RunUntilRequests(1);
    tracker->trackClickForConfiguration(configuration);
    RunUntilRequests(2);
    tracker->sendTrackingRequestForURLs({server.Url("/one"), server.Url("/two")});
    RunUntilRequests(4);

    std::vector<std::string> targets;
    for (const LoopbackRequest& request : server.Requests())
        targets.push_back(request.target);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0], "/imp?a=1");
    EXPECT_EQ(targets[1], "/click");
    EXPECT_NE(server.Requests()[0].Header("User-Agent"), nullptr);
}
} // namespace
