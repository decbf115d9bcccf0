/*
 * Plays video events into the tracking object and checks which trackers are requested, when, and
 * how often. The fixture builds a complete inline ad around the tracking events a test supplies,
 * parses it into a video config and hands the tracker a factory for viewability agents. Requests
 * go to a real local server, and Sent returns just those that arrived since its previous call, so
 * a test alternates between feeding an event and reading the result. Playback time is passed with
 * each event, so no test waits for real time to go by.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ViewTree.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/Internal/MPVASTTracking.h"
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace
{
using adnexa::MPVASTTracking;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using namespace std::chrono_literals;

class AgentAfter : public adnexa::MPVASTImpressionAgent
{
public:
    explicit AgentAfter(double time) : m_Time(time) {}
    bool shouldTrackImpressionWithCurrentPlaybackTime(double playbackTime) override
    {
        asked.push_back(playbackTime);
        return playbackTime >= m_Time;
    }
    std::vector<double> asked;

private:
    double m_Time;
};

// What one call of the agent factory received, together with the agent it returned.
struct MadeAgent
{
    std::shared_ptr<foundation::View> view;
    float visibility;
    double duration;
    std::shared_ptr<AgentAfter> agent;
};

class VASTTrackingTest : public ::testing::Test
{
protected:
    VASTTrackingTest()
    {
        // A constant draw of 0 makes the cache buster 10000000 in every URL.
        adnexa::MPSetRandomSource([] { return 0u; });
    }
    ~VASTTrackingTest() override
    {
        // The destructor body runs before the members are destroyed, so transfers still in flight
        // end while the server exists, and queued main-loop work runs before the next test begins.
        net::Connection::WaitUntilNoneRunning(10s);
        while (foundation::RunLoop::Main().HasQueuedWork())
            foundation::RunLoop::Main().RunTurn();
        adnexa::MPSetRandomSource(nullptr);
    }

    std::string Url(const std::string& path) const { return server.Url(path); }

    std::unique_ptr<MPVASTTracking> Tracking(const std::string& trackingEvents,
                                             const std::string& extensions = "")
    {
        // The error and click URLs contain & and therefore sit in CDATA. The trackers passed in
        // are inserted as they are, so their paths must not need escaping.
        const std::string xml =
            "<VAST><Ad><InLine><Impression>" + Url("/impression") + "</Impression><Error><![CDATA[" +
            Url("/error?code=[ERRORCODE]&at=[CONTENTPLAYHEAD]") +
            "]]></Error><Creatives><Creative><Linear>"
            "<TrackingEvents>" +
            trackingEvents + "</TrackingEvents><VideoClicks><ClickTracking><![CDATA[" +
            Url("/click?asset=[ASSETURI]&at=[CONTENTPLAYHEAD]&cb=[CACHEBUSTING]") +
            "]]></ClickTracking></VideoClicks><MediaFiles><MediaFile>http://cdn.example/v.mp4</MediaFile>"
            "</MediaFiles></Linear></Creative></Creatives>" +
            extensions + "</InLine></Ad></VAST>";
        std::optional<adnexa::ErrorValue> error;
        const adnexa::MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(xml, error);
        EXPECT_TRUE(root) << xml;
        auto config = std::make_shared<adnexa::MPVideoConfig>(std::make_shared<adnexa::MPVASTResponse>(root));
        return std::make_unique<MPVASTTracking>(
            config, view,
            [this](const std::shared_ptr<foundation::View>& forView, float visibility, double duration)
            {
                // The agent is shared between the tracking object and the list, so a test can read
                // its questions afterwards. It agrees from 2.1 seconds on, whatever thresholds
                // were asked for.
                made.push_back({forView, visibility, duration, std::make_shared<AgentAfter>(2.1)});
                return made.back().agent;
            });
    }

    std::string Tracker(const std::string& event, const std::string& path, const std::string& offset = "")
    {
        // An empty offset leaves the attribute out altogether, which is a different case from one
        // that cannot be read.
        return "<Tracking event=\"" + event + "\"" + (offset.empty() ? "" : " offset=\"" + offset + "\"") +
               ">" + Url(path) + "</Tracking>";
    }

    // The targets of the requests that reached the server since the last
    // call; every request started has ended by then. Each goes on a
    // connection of its own, so they arrive in any order.
    std::vector<std::string> Sent()
    {
        // Without this wait a request still under way would be missed here and counted by the next
        // call.
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        const std::vector<LoopbackRequest> requests = server.Requests();
        std::vector<std::string> targets;
        for (size_t i = m_Seen; i < requests.size(); ++i)
            targets.push_back(requests[i].target);
        // The server's list keeps growing, so remembering its length marks where the next call
        // starts. Calling Sent therefore uses up what it returns.
        m_Seen = requests.size();
        return targets;
    }

    LoopbackHttpServer server;
    std::shared_ptr<foundation::View> view = std::make_shared<foundation::View>();
    std::vector<MadeAgent> made;

private:
    size_t m_Seen = 0;
};

TEST_F(VASTTrackingTest, StartAndQuartilesGoOnceEachAtTheirPlayPositions)
{
    const auto tracking = Tracking(Tracker("start", "/start/1") + Tracker("start", "/start/2") +
                                   Tracker("firstQuartile", "/q1") + Tracker("midpoint", "/mid") +
                                   Tracker("thirdQuartile", "/q3"));
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 10);
    EXPECT_THAT(Sent(), IsEmpty()) << "nothing before the duration is known";
    tracking->setVideoDuration(30);

    const struct
    {
        // For 30 seconds the quartiles lie at 7.5, 15 and 22.5, and start goes at 1.0. A time
        // equal to its threshold is enough, and the final step back to 1.0, like a rewind, sends
        // nothing again.
        double time;
        std::vector<std::string> sent;
    } steps[] = {
        {0.5, {}},      {1.0, {"/start/1", "/start/2"}},
        {7.4, {}},      {7.5, {"/q1"}},
        {15, {"/mid"}}, {22.5, {"/q3"}},
        {30, {}},       {1.0, {}},
    };
    for (const auto& step : steps)
    {
        tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, step.time);
        EXPECT_THAT(Sent(), ::testing::UnorderedElementsAreArray(step.sent)) << step.time;
    }

    // One update past every threshold sends each once.
    const auto jump = Tracking(Tracker("start", "/start/1") + Tracker("firstQuartile", "/q1") +
                               Tracker("midpoint", "/mid") + Tracker("thirdQuartile", "/q3"));
    jump->setVideoDuration(30);
    jump->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 29);
    // A second update beyond all thresholds adds nothing, so each path appears once in the list
    // below.
    jump->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 29.5);
    EXPECT_THAT(Sent(), UnorderedElementsAre("/start/1", "/q3", "/mid", "/q1"));
}

TEST_F(VASTTrackingTest, PlayerEventsBeforeTheStartAreDroppedAndOnceOnlyEventsGoOnce)
{
    const auto tracking = Tracking(Tracker("start", "/start") + Tracker("pause", "/pause") +
                                   Tracker("mute", "/mute") + Tracker("complete", "/complete"));
    tracking->setVideoDuration(30);
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventPause, 0.5);
    // The early impression is dropped without being marked as sent, which is why it can still go
    // out in the steps below.
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventImpression, 0.5);
    EXPECT_THAT(Sent(), IsEmpty());

    tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 1.0);
    EXPECT_THAT(Sent(), ElementsAre("/start")) << "the early pause is not kept for later";

    const struct
    {
        // Pause goes each time it happens, while impression and completion go once. The number 99
        // matches no event and is ignored.
        int event;
        std::vector<std::string> sent;
    } steps[] = {
        {adnexa::MPVASTVideoEventPause, {"/pause"}},
        {adnexa::MPVASTVideoEventPause, {"/pause"}},
        {adnexa::MPVASTVideoEventMute, {"/mute"}},
        {adnexa::MPVASTVideoEventImpression, {"/impression"}},
        {adnexa::MPVASTVideoEventImpression, {}},
        {adnexa::MPVASTVideoEventCompleted, {"/complete"}},
        {adnexa::MPVASTVideoEventCompleted, {}},
        // No trackers for resume: nothing to send, and nothing goes wrong.
        {adnexa::MPVASTVideoEventResume, {}},
        {99, {}},
    };
    for (const auto& step : steps)
    {
        tracking->handleVideoEvent(step.event, 2.0);
        EXPECT_THAT(Sent(), ::testing::ElementsAreArray(step.sent)) << step.event;
    }
}

TEST_F(VASTTrackingTest, ErrorsGoEveryTimeEvenBeforeTheDurationIsKnownWithTheirMacrosFilled)
{
    const auto tracking = Tracking(Tracker("start", "/start"));
    // No duration has been set yet, so errors are exempt from the rule that holds back the other
    // events.
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventError, 0.25);
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventError, 62.5);
    // The error code is not this class's to fill; the play position is.
    EXPECT_THAT(Sent(), UnorderedElementsAre("/error?code=[ERRORCODE]&at=00:00:00.250",
                                             "/error?code=[ERRORCODE]&at=00:01:02.500"));

    tracking->setVideoDuration(30);
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 1.5);
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventClick, 3);
    // Sends nothing: click trackers go once, and the position in the expected URL is that of the
    // first click, 3 seconds.
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventClick, 4);
    EXPECT_THAT(Sent(),
                UnorderedElementsAre(
                    "/start", "/click?asset=http%3A%2F%2Fcdn.example%2Fv.mp4&at=00:00:03.000&cb=10000000"));
}

TEST_F(VASTTrackingTest, ProgressEventsFireAtTheirOwnOffsets)
{
    const auto tracking =
        Tracking(Tracker("progress", "/p10", "00:00:10") + Tracker("progress", "/p25", "25%") +
                 Tracker("progress", "/p-none") + Tracker("progress", "/p-bad", "soon"));
    // Held back for want of a duration, not because of the time: the same 0.2 sends two trackers
    // once the duration is set.
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 0.2);
    EXPECT_THAT(Sent(), IsEmpty());
    tracking->setVideoDuration(40);
    const struct
    {
        double time;
        // With 40 seconds, 25% falls at 10, the same moment as the absolute offset, so both go
        // together. A missing or unreadable offset makes the tracker due at the first update, and
        // none is repeated at 20.
        std::vector<std::string> sent;
    } steps[] = {{0.2, {"/p-none", "/p-bad"}}, {9.9, {}}, {10, {"/p10", "/p25"}}, {20, {}}};
    for (const auto& step : steps)
    {
        tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, step.time);
        EXPECT_THAT(Sent(), ::testing::UnorderedElementsAreArray(step.sent)) << step.time;
    }
}

TEST_F(VASTTrackingTest, OnlyHttpAndHttpsTrackersAreRequested)
{
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
    // The two refused trackers come first under the same event, which shows that they do not keep
    // the last one from going out.
    const auto tracking =
        Tracking("<Tracking event=\"start\">gopher://127.0.0.1:" + port +
                 "/1start</Tracking><Tracking event=\"start\">file:///etc/hostname</Tracking>" +
                 Tracker("start", "/start"));
    tracking->setVideoDuration(30);
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 1);
    EXPECT_THAT(Sent(), ElementsAre("/start"));
}

TEST_F(VASTTrackingTest, TheViewabilityTrackerGoesOnceTheAgentAgrees)
{
    const auto plain = Tracking(Tracker("start", "/start"));
    EXPECT_EQ(plain->customViewabilityTracker(), nullptr);
    EXPECT_EQ(plain->customViewabilityTrackingAgent(), nullptr);
    // Without the extension the factory is not called at all.
    EXPECT_TRUE(made.empty());

    const auto tracking =
        Tracking(Tracker("start", "/start"),
                 "<Extensions><Extension><AdnexaViewabilityTracker viewablePlaytime=\"00:00:02\" "
                 "percentViewable=\"50%\">" +
                     Url("/viewable") + "</AdnexaViewabilityTracker></Extension></Extensions>");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].view, view);
    // The percentage arrives as a fraction, 50% as 0.5, and the play time of 00:00:02 as 2.0
    // seconds.
    EXPECT_FLOAT_EQ(made[0].visibility, 0.5f);
    EXPECT_DOUBLE_EQ(made[0].duration, 2.0);
    tracking->setVideoDuration(30);
    for (double time : {1.0, 2.0, 2.1, 2.2})
        tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, time);
    EXPECT_THAT(Sent(), UnorderedElementsAre("/start", "/viewable"));
    // The agent agrees at 2.1, the tracker goes out, and the update at 2.2 no longer asks it.
    EXPECT_THAT(made[0].agent->asked, ElementsAre(1.0, 2.0, 2.1));

    // A new view gets a new agent with the same thresholds; the tracker
    // stays sent.
    const auto other = std::make_shared<foundation::View>();
    tracking->handleNewVideoView(other);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].view, other);
    EXPECT_FLOAT_EQ(made[1].visibility, 0.5f);
    tracking->handleVideoEvent(adnexa::MPVASTVideoEventProgress, 5);
    EXPECT_THAT(Sent(), IsEmpty());
}
} // namespace
