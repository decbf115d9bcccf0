// The client against a loopback endpoint: what one logged event sends, what
// a failure keeps in the queue file and how the next start sends it again.

#include "tests/game/sdkclients/measurement/MeasurementFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AnalyticsClient;
using Game::AnalyticsEventStore;
using testing::ElementsAre;
using testing::Pair;

using Items = std::vector<std::pair<std::string, std::string>>;

// The items a request carried, the two random numbers checked and left out.
Items WithoutRandomNumbers(const LoopbackRequest& request)
{
    // A list of pairs rather than a map, because "e" occurs once for each parameter and the order
    // is part of what is checked.
    Items items;
    for (const auto& [name, value] : request.QueryItems())
    {
        if (name == Game::AnalyticsUrlBuilder::kRandomName ||
            name == Game::AnalyticsUrlBuilder::kSecondRandomName)
        {
            // The values differ from run to run, so only their form is checked: not empty, and
            // digits throughout.
            EXPECT_FALSE(value.empty());
            EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << value;
            continue;
        }
        items.emplace_back(name, value);
    }
    return items;
}

// Keeps the random items that WithoutRandomNumbers drops, so a test can check where they stand in
// the order.
std::vector<std::string> Names(const LoopbackRequest& request)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : request.QueryItems())
        names.push_back(name);
    return names;
}

class AnalyticsClientTest : public MeasurementFrameTest
{
protected:
    // Returns what the server has received so far, not only this event's request; a test that logs
    // twice has to allow for the earlier ones.
    std::vector<LoopbackRequest> LogAndWait(const Ref<AnalyticsClient>& client, const Items& pairs)
    {
        client->LogEvent(Pairs(pairs));
        // EXPECT instead of ASSERT, since the fatal form can only be used in a function returning
        // void.
        EXPECT_TRUE(RunTasksToTheEnd());
        return Sent();
    }
};

TEST_F(AnalyticsClientTest, TheFirstUseMakesAClientThatStartsAtOnceAndOneEventIsOneGetInTheFixedOrder)
{
    // Set before the client exists, because its first use starts it at once.
    Answer(200);
    const Ref<AnalyticsClient> client = AnalyticsClient::get_Instance();
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->autoInitialize) << "initialised once, by its own start-up";
    EXPECT_TRUE(client->store) << "Init ran when the component was added";
    EXPECT_EQ(AnalyticsClient::get_Instance().Get(), client.Get());
    // The start-up tasks have to finish first, so that the advertising identifier is known when
    // the event is sent and can appear as "aid".
    ASSERT_TRUE(RunTasksToTheEnd());

    const std::vector<LoopbackRequest> sent =
        LogAndWait(client, {{"level", "a&b=c"}, {"mode", "run"}, {"empty", ""}});
    // Three pairs travel in one request, and the start itself has sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // A value holding "&" and "=" stays one item; the advertising identifier,
    // known since the start, comes last.
    EXPECT_THAT(WithoutRandomNumbers(sent[0]),
                ElementsAre(Pair("v", "1"), Pair("e", "level=a&b=c"), Pair("e", "mode=run"),
                            Pair("e", "empty="), Pair("e", "app_id=bilm"),
                            Pair("aid", "A1B2C3D4-E5F6-4789-8ABC-DEF012345678")));
    // The two random items stand between the event's items and the identifier.
    EXPECT_THAT(Names(sent[0]), ElementsAre("v", "e", "e", "e", "e", "rnd", "cb", "aid"));
    // Checks the raw address: inside the value "&" is written %26 and "=" is %3D, while the "="
    // between key and value is left as it is.
    EXPECT_NE(sent[0].target.find("e=level=a%26b%3Dc&"), std::string::npos) << sent[0].target;
    EXPECT_FALSE(std::filesystem::exists(QueueFile())) << "a delivered event is not stored";
    std::vector<std::string> lines;
    // Only the client's own tagged lines are kept, so messages from elsewhere cannot affect the
    // two checks below.
    for (const std::string& line : m_Log.TakeMessages())
        if (line.rfind(std::string(AnalyticsClient::kLogTag) + ":", 0) == 0)
            lines.push_back(line);
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith("Measurement: request /pixel?v=1&e=level=")));
    EXPECT_THAT(lines, testing::Each(testing::Not(testing::HasSubstr("127.0.0.1"))))
        << "the endpoint is a setting, never logged";
}

TEST_F(AnalyticsClientTest, NothingIsSentInTestModeWithoutAnEndpointWhileTrackingIsLimitedOrNotSendingAtOnce)
{
    struct Case
    {
        const char* what;
        void (*arrange)(AnalyticsClient&);
    };
    // Each row changes one thing on a client that has already started, before the event is logged.
    const Case cases[] = {
        {"test mode", [](AnalyticsClient& client) { client.testMode = true; }},
        {"no endpoint", [](AnalyticsClient&) { PointAt(""); }},
        {"sending later", [](AnalyticsClient& client) { client.sendImmediately = false; }},
        {"tracking limited",
         [](AnalyticsClient& client)
         {
             foundation::DeviceProfile limited = foundation::GetDeviceProfile();
             limited.advertisingTrackingEnabled = false;
             foundation::SetDeviceProfile(limited);
             // The client learned the tracking state at its start, so it has to fetch again to
             // notice the changed profile.
             client.FetchAdvertisingId();
         }},
    };
    // A request that got out would fail and be stored, so a leak would show both at the server and
    // in the queue file.
    Answer(500);
    for (const Case& sendCase : cases)
    {
        const Ref<AnalyticsClient> client = StartClient();
        sendCase.arrange(*client);
        ASSERT_TRUE(RunTasksToTheEnd());
        EXPECT_TRUE(LogAndWait(client, {{"k", "v"}}).empty()) << sendCase.what;
        EXPECT_FALSE(std::filesystem::exists(QueueFile())) << sendCase.what << ": nothing is stored";
        // The client, the endpoint and the profile are all set back, so no row's change carries
        // over into the next.
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(client->get_gameObject().Get()));
        PointAt(m_Server.Url(""));
        foundation::SetDeviceProfile(foundation::DeviceProfile());
    }
}

TEST_F(AnalyticsClientTest, AFailedEventIsKeptResentAtTheNextInitAndGoneFromTheFileOnceDelivered)
{
    // The same sequence runs for an error status and then for a dropped connection; both must
    // count as failures.
    for (const bool dropped : {false, true})
    {
        // A server of its own: a connection kept from another would be
        // retried once when dropped, and counted twice.
        LoopbackHttpServer server;
        PointAt(server.Url(""));
        Answer(server, 500, dropped);
        const Ref<AnalyticsClient> client = StartClient();
        // The "=" and the line break in the second value could be mistaken for separators, so they
        // test both the queue file's format and the address.
        client->LogEvent(Pairs({{"level", "3"}, {"note", "x=y\nz"}}));
        ASSERT_TRUE(RunTasksToTheEnd());
        ASSERT_EQ(Sent(server).size(), 1u);
        Ref<Game::EventParamList> kept = AnalyticsEventStore::get_Instance()->LoadAll();
        // One entry is stored for each logged pair. The app_id item that goes out with an event is
        // not among them.
        ASSERT_EQ(kept->get_Count(), 2) << "dropped " << dropped << ": " << QueueFileText();
        EXPECT_EQ(kept->get_Item(1)->value->ToUTF8(), "x=y\nz");

        // A start that fails again keeps them, their retries counted.
        client->Init(false, true, nullptr, Text("bilm"), true, nullptr);
        ASSERT_TRUE(RunTasksToTheEnd());
        // Both stored pairs went out again in a single request, which makes two in all.
        ASSERT_EQ(Sent(server).size(), 2u);
        EXPECT_THAT(WithoutRandomNumbers(Sent(server)[1]),
                    testing::IsSupersetOf({Pair("e", "level=3"), Pair("e", "note=x=y\nz")}));
        // Saving before loading makes sure that the retry count read back is the one that reaches
        // the file.
        AnalyticsEventStore::get_Instance()->Save();
        kept = AnalyticsEventStore::get_Instance()->LoadAll();
        ASSERT_EQ(kept->get_Count(), 2);
        EXPECT_EQ(kept->get_Item(0)->retryCount, 1);

        // The next start is answered: the file keeps nothing to resend.
        Answer(server, 200);
        client->Init(false, true, nullptr, Text("bilm"), true, nullptr);
        ASSERT_TRUE(RunTasksToTheEnd());
        EXPECT_EQ(Sent(server).size(), 3u);
        EXPECT_EQ(AnalyticsEventStore::get_Instance()->LoadAll()->get_Count(), 0) << QueueFileText();
        // A further start on the emptied queue: the total has to stay at three.
        client->Init(false, true, nullptr, Text("bilm"), true, nullptr);
        ASSERT_TRUE(RunTasksToTheEnd());
        EXPECT_EQ(Sent(server).size(), 3u) << "an emptied queue sends nothing at the next start";

        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(client->get_gameObject().Get()));
        // Removes the file, so the second round begins without a queue.
        std::filesystem::remove(QueueFile());
    }
}

TEST_F(AnalyticsClientTest, TheCompletionCallbackHearsEachOutcomeOnce)
{
    Answer(200);
    const Ref<AnalyticsClient> client = StartClient();
    std::vector<std::string> heard;
    // The closure is bound to the address of `heard` and adds one line a call, so two events must
    // give exactly two lines.
    client->completionCallback = brisol::MakeClosure<Game::AnalyticsCompletionCallback>(
        [](std::vector<std::string>* into, bool success, Ref<brisol::String> message)
        { into->push_back((success ? "ok: " : "failed: ") + brisol::StringToUTF8(message.Get())); },
        &heard);
    LogAndWait(client, {{"k", "v"}});
    Answer(404);
    LogAndWait(client, {{"k", "w"}});
    // A success carries the reply's text behind the prefix, while a failure gives a fixed message
    // that does not mention the status 404.
    EXPECT_THAT(heard, ElementsAre(std::string("ok: ") + AnalyticsClient::kSuccessPrefix + "ok",
                                   std::string("failed: ") + AnalyticsClient::kFailureMessage));
}
} // namespace

namespace
{
class AnalyticsClientHostileTest : public AnalyticsClientTest
{
};

TEST_F(AnalyticsClientHostileTest, ACallbackThatDestroysTheClientLeavesTheFailureStoredForTheNextClient)
{
    Answer(500);
    const Ref<AnalyticsClient> client = StartClient();
    // The client is the closure's bound argument, so the callback destroys the very object that is
    // calling it, in the middle of handling the failure.
    client->completionCallback = brisol::MakeClosure<Game::AnalyticsCompletionCallback>(
        [](Ref<AnalyticsClient> owner, bool, Ref<brisol::String>)
        { OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(owner->get_gameObject().Get())); },
        client);
    LogAndWait(client, {{"k", "v"}});
    // Whatever asks for the client next makes it, and its start resends at
    // once: the store itself does, reading its application id. So the answer
    // changes first and the failure is read from the file.
    Answer(200);
    // Destroy does not act at once as DestroyImmediate does, so a frame is stepped before the
    // client is tested.
    Frame(1.0 / 60.0);
    // The Ref still holds its pointer, which is compared with the new client's below, but it tests
    // false once the engine object is destroyed.
    EXPECT_FALSE(client) << "destroyed by its own callback";
    EXPECT_NE(QueueFileText().find("k=v"), std::string::npos) << QueueFileText();

    const Ref<AnalyticsClient> next = StartClient();
    ASSERT_TRUE(next);
    EXPECT_NE(next.Get(), client.Get());
    // The failed request and the resent one make two.
    EXPECT_EQ(Sent().size(), 2u) << "the new client's start resends the stored event";
    EXPECT_EQ(AnalyticsEventStore::get_Instance()->LoadAll()->get_Count(), 0);
}

TEST_F(AnalyticsClientHostileTest, AHundredThousandPairEventFailsAsOneAndOnlyItsNewest200AreKept)
{
    // The failure makes the client store the event, which brings in the limit on the number of
    // entries.
    Answer(500);
    const Ref<AnalyticsClient> client = StartClient();
    Items pairs;
    for (int index = 0; index < 100000; ++index)
        pairs.emplace_back("k" + std::to_string(index), "v&" + std::to_string(index));
    // An address that long may be refused before it leaves: a failure too.
    EXPECT_LE(LogAndWait(client, pairs).size(), 1u);
    const Ref<Game::EventParamList> kept = AnalyticsEventStore::get_Instance()->LoadAll();
    // Of k0 to k99999 the last 200 remain, k99800 to k99999, so index 199 holds the newest pair.
    ASSERT_EQ(kept->get_Count(), AnalyticsEventStore::kMaxEntries);
    EXPECT_EQ(kept->get_Item(199)->key->ToUTF8(), "k99999");
    EXPECT_EQ(kept->get_Item(199)->value->ToUTF8(), "v&99999");
}
// A resume while the stored events' request has not answered must not send
// them a second time: they stay in flight until that answer, although every
// step of the store reads its file afresh.
TEST_F(AnalyticsClientHostileTest, AResumeWhileStoredEventsAreInFlightDoesNotSendThemAgain)
{
    // The first event has to fail, so that there is something stored to resend.
    Answer(500);
    const Ref<AnalyticsClient> client = StartClient();
    client->LogEvent(Pairs({{"level", "3"}}));
    ASSERT_TRUE(RunTasksToTheEnd());
    ASSERT_EQ(AnalyticsEventStore::get_Instance()->LoadAll()->get_Count(), 1);

    Answer(200);
    // The server still records the request but holds back its answer. The loop below therefore
    // waits for the request count and not for the tasks to end.
    m_Server.SetSilent(true);
    client->Init(false, true, nullptr, Text("bilm"), true, nullptr);
    for (int frame = 0; frame < 3000 && Sent().size() < 2; ++frame)
    {
        Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Sent().size(), 2u);
    // This is the resume, arriving while the resent request is still open.
    client->OnApplicationPause(false);
    Frame(1.0 / 60.0);
    m_Server.SetSilent(false);
    ASSERT_TRUE(RunTasksToTheEnd());
    // The failed request and its one resend make two; a third would be the same event sent again.
    EXPECT_EQ(Sent().size(), 2u) << "the stored event went again while its first request was open";
    EXPECT_EQ(AnalyticsEventStore::get_Instance()->LoadAll()->get_Count(), 0) << QueueFileText();

    // Answered, the entries are no longer in flight: a later failure keeps
    // and a later start resends them.
    Answer(500);
    // This event fails as the third request, and the resume below resends it as the fourth. The
    // server still answers 500, so one entry stays in the queue.
    client->LogEvent(Pairs({{"level", "4"}}));
    ASSERT_TRUE(RunTasksToTheEnd());
    client->OnApplicationPause(false);
    ASSERT_TRUE(RunTasksToTheEnd());
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_EQ(AnalyticsEventStore::get_Instance()->LoadAll()->get_Count(), 1);
}
} // namespace
