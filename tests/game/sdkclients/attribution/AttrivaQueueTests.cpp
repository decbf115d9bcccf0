/*
 * Drives the attribution client frame by frame against a loopback server and checks its event
 * queue: when and in which order events are posted, how a failed one waits, how many fit, and what
 * is stored at a pause and restored at the next start. Events enter through static calls such as
 * FireEvent and reach the current instance; the tests then step frames and compare the server's
 * requests with the queue. An answer has to be scripted before the event that meets it is fired.
 * Tests about the queue's contents take endpoints away so that events stay in it. Stored
 * preferences and the static instance outlive a client.
 */
#include "tests/game/sdkclients/attribution/AttributionFrameFixture.h"

#include "platform/foundation/Application.h"
#include "scriptapi/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{
using brisol::Ref;
using Game::AttrivaClient;
using Game::SessionTracking;
using testing::ElementsAre;
using testing::HasSubstr;
namespace Names = Game::AttrivaNames;

// Adds a settled client to the shared fixture, so that a test can count requests from a known
// state.
class AttrivaQueueTest : public AttributionFrameTest
{
protected:
    // Started, initialised and with the launch and install events posted.
    Ref<AttrivaClient> RunningClient(SessionTracking level = SessionTracking::ExitOnly)
    {
        Ref<AttrivaClient> client = MakeClient([level](AttrivaClient& c) { c.sessionTracking = level; });
        // The base fields stay null until the initialisation has succeeded, so this waits for the
        // accepted answer and not just for the request.
        EXPECT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
        // Both conditions are needed: an empty queue alone could leave processing under way, and
        // its end would mix with the event a test fires next.
        EXPECT_TRUE(StepUntil([&] { return client->eventQueue->get_Count() == 0 && !client->isProcessing; }));
        return client;
    }
};

TEST_F(AttrivaQueueTest, EventsFiredBeforeTheInitialisationWaitThenGoInOrderWithTheBaseFields)
{
    // Full tracking makes the start queue a launch session event, which the order checked below
    // includes.
    Ref<AttrivaClient> client =
        MakeClient([](AttrivaClient& c) { c.sessionTracking = SessionTracking::Full; });
    // Both events are fired before this test steps a frame, so no initialisation answer can have
    // been handled yet.
    AttrivaClient::FireEvent(Text("first"), Text("1"));
    AttrivaClient::FireEvent(Text("second"), Text("2"));
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kInitPath, 1); }));
    // Four posts: the two fired here, the launch session and the install.
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, 4); }));
    // The queue looks again 15 seconds after the first event: nothing went
    // out before, though the initialisation succeeded at once.
    EXPECT_GE(RequestsTo(kEventPath)[0].clockTime - RequestsTo(kInitPath)[0].clockTime, 14.0);
    // The early events keep their place at the front; session and install join behind them once
    // the initialisation is through.
    EXPECT_THAT(PostedEvents(), ElementsAre("event first", "event second", "session", "install"));
    for (const LoopbackRequest& request : RequestsTo(kEventPath))
    {
        // The events were queued before the base fields existed, so finding the fields in each
        // body shows that they are added later than the enqueuing.
        const Ref<brisol::JsonDictionary> body = Body(request);
        EXPECT_EQ(TextOf(body, Names::kKeyAppId), "app-1");
        EXPECT_EQ(TextOf(body, Names::kKeyDeviceId), Utf8(client->deviceId));
        EXPECT_EQ(TextOf(body, Names::kKeyClientTag), Names::kClientTagValue);
        EXPECT_EQ(TextOf(body, Names::kKeyClientRelease), Names::kClientReleaseValue);
        EXPECT_EQ(request.method, "POST");
    }
    // The key order is part of the check: action and data come first and the four base fields are
    // appended after them.
    const Ref<brisol::JsonDictionary> first = Body(RequestsTo(kEventPath)[0]);
    EXPECT_THAT(Keys(first),
                ElementsAre(Names::kKeyAction, Names::kKeyData, Names::kKeyAppId, Names::kKeyDeviceId,
                            Names::kKeyClientTag, Names::kKeyClientRelease));
    // Fired at engine time 0 with no event before: no uptime, no interval.
    EXPECT_THAT(Keys(Member(first, Names::kKeyData)),
                ElementsAre(Names::kKeyEventName, Names::kKeyEventData, Names::kKeyTimestamp));
    // An event leaves the queue after its answer is handled, which is later than the arrival of
    // its request, hence the extra wait.
    EXPECT_TRUE(StepUntil([&] { return client->eventQueue->get_Count() == 0; }));
}

TEST_F(AttrivaQueueTest, AFailedPostWaitsThirtySecondsUnlessAnEventIsEnqueuedMeanwhile)
{
    // One scripted answer and whether the event is expected to leave the queue after it (dropped)
    // or to stay for a retry.
    struct Case
    {
        const char* what;
        std::string body;
        int status;
        bool dropped;
    };
    // Status 200 is not enough to remove an event: a body has to parse and carry success or drop.
    // An empty body with status 200 also counts as done.
    const Case cases[] = {
        {"a server error", "", 500, false},
        {"an answer that is no JSON", "{oops", 200, false},
        {"an answer without success", R"({"reason":"later"})", 200, false},
        {"an answer asking to drop it", R"({"drop":"duplicate"})", 200, true},
        {"an empty answer", "", 200, true},
    };
    Ref<AttrivaClient> client = RunningClient();
    for (const Case& c : cases)
    {
        // Requests accumulate over the cases, so each case counts from the number seen so far.
        const size_t before = CountTo(kEventPath);
        // The scripted answer has to serve one request only: the repeated post below is expected
        // to be accepted and to empty the queue.
        Reply(kEventPath, c.body, c.status);
        AttrivaClient::FireEvent(Text("probe"), Text(c.what));
        ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, before + 1); })) << c.what;
        // Arrival at the server comes before the client has read the answer; two seconds give it
        // the frames to do so.
        StepFor(2.0);
        // The value -1 marks that no post is under way, and it is expected after failure and
        // success alike.
        EXPECT_EQ(client->lastPostSeconds, -1.0f) << c.what;
        if (c.dropped)
        {
            EXPECT_EQ(client->eventQueue->get_Count(), 0) << c.what;
            // Zero means that no retry is scheduled.
            EXPECT_EQ(client->retryAt, 0.0f) << c.what;
            continue;
        }
        EXPECT_EQ(client->eventQueue->get_Count(), 1) << c.what;
        // With the 2 seconds above this makes about 28 since the post, just short of the 30 second
        // wait, so a second request here would be too early.
        StepFor(26.0);
        EXPECT_EQ(CountTo(kEventPath), before + 1) << c.what << ": posted again before the 30 s";
        ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, before + 2); })) << c.what;
        ASSERT_TRUE(StepUntil([&] { return client->eventQueue->get_Count() == 0; })) << c.what;
    }

    // An event enqueued while the retry waits posts the failed one at once.
    Reply(kEventPath, "", 500);
    const size_t before = CountTo(kEventPath);
    AttrivaClient::FireEvent(Text("fails"), Text(""));
    // The failure must have been handled, seen by retryAt leaving zero, before the next event is
    // fired; otherwise that event would join a post still in progress and no waiting retry would
    // be cut short.
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, before + 1) && client->retryAt != 0.0f; }));
    StepFor(1.0);
    AttrivaClient::FireEvent(Text("nudge"), Text(""));
    // Three arrivals: the failed post, its repeat and the new event. The tighter limits passed
    // here keep the ordinary 30 second retry from satisfying the check.
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, before + 3); }, 0.1, 100));
    const std::vector<std::string> posted = PostedEvents();
    // Earlier cases have posted events too, so just the last three are compared. The failed event
    // goes again before the newer one, which keeps the queue's order.
    EXPECT_THAT(std::vector<std::string>(posted.end() - 3, posted.end()),
                ElementsAre("event fails", "event fails", "event nudge"));
}

TEST_F(AttrivaQueueTest, TheSeventySixthEventDropsTheOldestWithAnError)
{
    // No endpoints: nothing is posted and the events stay queued.
    Ref<AttrivaClient> client = MakeClient(
        [](AttrivaClient& c)
        {
            c.initEndpoint = nullptr;
            c.eventEndpoint = nullptr;
        });
    Frame(0.1);
    // The queue holds 75. Event 76 pushes out e1, so the length stays 75 and e2 becomes the head.
    for (int index = 1; index <= 76; ++index)
        AttrivaClient::FireEvent(Text("e" + std::to_string(index)), Text(""));
    ASSERT_EQ(AttrivaClient::get_QueueLength(), 75);
    const Ref<brisol::JsonDictionary> oldest =
        Member(client->eventQueue->get_Item(0)->envelope, Names::kKeyData);
    EXPECT_EQ(TextOf(oldest, Names::kKeyEventName), "e2");
    // Level 0 selects the client's errors; exactly one shows that the first 75 events fitted
    // without complaint.
    const std::vector<std::string> errors = LogOfLevel(client, 0);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("75"));
    // A minute is longer than both the 15 second look at the queue and the 30 second retry, so
    // either would have shown up as a request.
    StepFor(60.0);
    EXPECT_TRUE(m_Server.Requests().empty());
    // An envelope must be there: a missing one would fail only when posted.
    EXPECT_THROW(client->Enqueue(nullptr), brisol::ScriptException);
    // The refused call leaves the length as it was: nothing was appended for the null envelope.
    EXPECT_EQ(AttrivaClient::get_QueueLength(), 75);
}

TEST_F(AttrivaQueueTest, PausingStoresTheQueueAndAnEmptyQueueLeavesNoStoredCopy)
{
    // ExitOnly keeps pause from adding a session event, which would make the queue non-empty and
    // spoil the first half of the test.
    const auto noEndpoints = [](AttrivaClient& c)
    {
        c.initEndpoint = nullptr;
        c.eventEndpoint = nullptr;
        c.sessionTracking = SessionTracking::ExitOnly;
    };
    // An empty stored array restores nothing, yet the start still deletes the key.
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyQueue), Text("[]"));
    Ref<AttrivaClient> client = MakeClient(noEndpoints);
    EXPECT_FALSE(Stored(Names::kKeyQueue));
    // Written after the start, so the client has not loaded it. A pause with an empty queue has to
    // delete this copy and not merely skip the writing.
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyQueue),
                                        Text(R"([{"enqueuedAt":1,"envelope":{"action":"old"}}])"));
    client->OnApplicationPause(true);
    EXPECT_FALSE(Stored(Names::kKeyQueue)) << "an older copy would be sent again at the next start";

    AttrivaClient::SendPairEvent(Text("a"), Text("b"));
    client->OnApplicationPause(true);
    ASSERT_TRUE(Stored(Names::kKeyQueue));
    const std::string stored = StoredText(Names::kKeyQueue);
    // The pair's first value is stored under the key "first", so this text shows that the event
    // itself was written, not just an empty array.
    EXPECT_THAT(stored, HasSubstr(R"("first":"a")"));

    // The next start restores the stored events and deletes the copy.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(client->get_gameObject().Get()));
    // With the old object destroyed and the static instance cleared, the next client begins as in
    // a new run, with the preferences as its sole link to the old one.
    Game::AttrivaClient::instance = nullptr;
    Ref<AttrivaClient> next = MakeClient(noEndpoints);
    EXPECT_EQ(next->eventQueue->get_Count(), 1);
    EXPECT_FALSE(Stored(Names::kKeyQueue));
}

// One event with no JSON form (a spatial event at a position that is no
// number) must not keep the others out of storage, nor leave an older
// stored copy to be restored and sent again: it goes, with an error, as it
// would when its turn to be posted came.
TEST_F(AttrivaQueueTest, AnEventThatCannotBeWrittenIsDroppedAtPauseAndTheOthersAreStored)
{
    Ref<AttrivaClient> client = MakeClient(
        [](AttrivaClient& c)
        {
            c.initEndpoint = nullptr;
            c.eventEndpoint = nullptr;
            c.sessionTracking = SessionTracking::ExitOnly;
        });
    AttrivaClient::SendPairEvent(Text("a"), Text("b"));
    client->OnApplicationPause(true);
    // Makes sure that an older stored copy exists before the bad event is queued, so that the
    // second pause has something to replace.
    ASSERT_THAT(StoredText(Names::kKeyQueue), HasSubstr(R"("first":"a")"));

    // JSON has no form for NaN. The event sits between two good ones, so both the one before and
    // the one after it are seen to survive.
    AttrivaClient::FireSpatialEvent(Text("glitch"), std::numeric_limits<float>::quiet_NaN(), 0.0f);
    AttrivaClient::SendPairEvent(Text("c"), Text("d"));
    // Empties the captured log, so the message found below comes from the second pause.
    m_Log.Take();
    client->OnApplicationPause(true);
    const std::string stored = StoredText(Names::kKeyQueue);
    EXPECT_THAT(stored, HasSubstr(R"("first":"a")"));
    EXPECT_THAT(stored, HasSubstr(R"("first":"c")"));
    EXPECT_THAT(stored, testing::Not(HasSubstr("glitch")));
    // The bad event leaves the queue in memory as well, not just the stored text; otherwise each
    // later pause would meet it again.
    EXPECT_EQ(client->eventQueue->get_Count(), 2);
    EXPECT_THAT(MessagesOfType(kLogTypeLog), testing::Contains(HasSubstr("cannot be written")));
}

TEST_F(AttrivaQueueTest, AStoredQueueThatCannotBeReadStaysAndRestoresNothing)
{
    // In turn: text that breaks off, an object where an array is expected, a time that is text, an
    // entry without an envelope, and entries that are not objects.
    const char* texts[] = {"[{", R"({"a":1})", R"([{"enqueuedAt":"x","envelope":{}}])",
                           R"([{"enqueuedAt":1}])", R"([1,2])"};
    for (const char* text : texts)
    {
        OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyQueue), Text(text));
        Ref<AttrivaClient> client = MakeClient([](AttrivaClient& c) { c.initEndpoint = nullptr; });
        EXPECT_EQ(client->eventQueue->get_Count(), 0) << text;
        // The text must remain exactly as it was, unlike a readable queue, whose copy the start
        // deletes.
        EXPECT_EQ(StoredText(Names::kKeyQueue), text);
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(client->get_gameObject().Get()));
        Game::AttrivaClient::instance = nullptr;
    }
}

TEST_F(AttrivaQueueTest, OnlyAWebAddressTheServiceNamesIsOpened)
{
    struct Case
    {
        const char* target;
        bool opened;
    };
    // The scheme must be http or https in full, in either letter case. The httpx entry shows that
    // merely beginning with http is not enough.
    const Case cases[] = {
        {"https://example.invalid/offer", true},
        {"HTTP://example.invalid/", true},
        {"bilm://reward", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"httpx://example.invalid/", false},
        {"", false},
    };
    // The returned reference is not needed, since FireEvent finds the client through the static
    // instance.
    RunningClient();
    for (const Case& c : cases)
    {
        // The list of opened addresses belongs to the shared application object and grows over the
        // cases, so the check compares it with its earlier length.
        const size_t openedBefore = foundation::Application::Shared().GetOpenedURLs().size();
        const size_t before = CountTo(kEventPath);
        // The answer mixes forms on purpose: open_url is a number while open_url_now is the text
        // "true", and both have to count as set.
        Reply(kEventPath,
              std::string(R"({"success":1,"open_url":1,"open_url_now":"true","open_url_target":")") +
                  c.target + "\"}");
        AttrivaClient::FireEvent(Text("tap"), Text(""));
        ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, before + 1); }));
        StepFor(1.0);
        const std::vector<std::string>& opened = foundation::Application::Shared().GetOpenedURLs();
        ASSERT_EQ(opened.size(), openedBefore + (c.opened ? 1 : 0)) << c.target;
        if (c.opened)
            EXPECT_EQ(opened.back(), c.target);
    }
}

TEST_F(AttrivaQueueTest, SessionEventsFollowTheTrackingLevel)
{
    struct Case
    {
        SessionTracking level;
        std::vector<std::string> states;
    };
    // Levels narrow from four session states to one. The value 3, cast from a number, expects no
    // session event at all.
    const Case cases[] = {
        {SessionTracking::Full, {"launch", "pause", "resume", "exit"}},
        {SessionTracking::LaunchAndExit, {"launch", "exit"}},
        {SessionTracking::ExitOnly, {"exit"}},
        {static_cast<SessionTracking>(3), {}},
    };
    for (const Case& c : cases)
    {
        // Nothing is posted, so every session event stays in the queue.
        Ref<AttrivaClient> client = MakeClient(
            [&](AttrivaClient& a)
            {
                a.sessionTracking = c.level;
                // The initialisation endpoint stays, because the launch event is queued after that
                // answer; without the event endpoint the queue then keeps what it gets.
                a.eventEndpoint = nullptr;
            });
        ASSERT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
        client->OnApplicationPause(true);
        client->OnApplicationPause(false);
        client->OnApplicationQuit();
        std::vector<std::string> states;
        // The queue may also hold other events, such as the install, so entries are filtered by
        // action. Comparing the collected list checks the order too.
        for (const Ref<AttrivaClient::QueuedEvent>& queued : *client->eventQueue)
            if (TextOf(queued->envelope, Names::kKeyAction) == Names::kActionSession)
                states.push_back(TextOf(Member(queued->envelope, Names::kKeyData), Names::kKeySessionState));
        EXPECT_EQ(states, c.states) << static_cast<int>(c.level);
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(client->get_gameObject().Get()));
        Game::AttrivaClient::instance = nullptr;
        // The pause above stored the queue; left in place, it would be restored by the next case's
        // client and add foreign states to its list.
        ClearPreferences();
    }
}
} // namespace

namespace
{
TEST_F(AttrivaQueueTest, AStoredTimeNoFloatHoldsIsRestoredAsZeroSoTheQueueCanBeStoredAgain)
{
    // 1e300 is valid JSON and fits a double, but a float ends near 3.4e38. Converted as it is, it
    // would become infinity, which JSON cannot express, and the event would be lost at the next
    // pause.
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyQueue),
                                        Text(R"([{"enqueuedAt":1e300,"envelope":{"action":"far"}}])"));
    Ref<AttrivaClient> client = MakeClient(
        [](AttrivaClient& c)
        {
            c.initEndpoint = nullptr;
            c.eventEndpoint = nullptr;
            // No session events at this level, so the queue holds the restored event alone.
            c.sessionTracking = static_cast<SessionTracking>(3);
        });
    ASSERT_EQ(client->eventQueue->get_Count(), 1);
    EXPECT_EQ(client->eventQueue->get_Item(0)->enqueuedAt, 0.0f);
    client->OnApplicationPause(true);
    EXPECT_THAT(StoredText(Names::kKeyQueue), HasSubstr(R"("action":"far")"));
    // Dropping an event that cannot be written logs an error, so an empty list confirms that the
    // pause wrote this one.
    EXPECT_TRUE(LogOfLevel(client, 0).empty());
}
} // namespace
