#include "tests/game/sdkclients/attribution/AttributionFrameFixture.h"

#include "platform/brisol/Closure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AttrivaClient;
using Game::SessionTracking;
using testing::ElementsAre;
using testing::IsEmpty;
namespace Names = Game::AttrivaNames;

class AttrivaBeaconTest : public AttributionFrameTest
{
protected:
    // Initialised with beacon monitoring switched on by the service.
    Ref<AttrivaClient> MonitoringClient()
    {
        // Has to be queued before the client starts, or init would get the default reply, which
        // carries no beacon setting.
        Reply(kInitPath, R"({"success":1,"config":{"beacons":"true"}})");
        Ref<AttrivaClient> client =
            MakeClient([](AttrivaClient& c) { c.sessionTracking = SessionTracking::ExitOnly; });
        EXPECT_TRUE(StepUntil([&] { return !client->baseFields.IsNull(); }));
        EXPECT_TRUE(attribution::GetMonitoringState().started);
        // The install goes first, so only beacon requests come after.
        EXPECT_TRUE(StepUntil([&] { return Stored(Names::kKeySnapshot); }));
        // An empty queue alone does not show that the work is finished, so the processing flag has
        // to be down as well.
        EXPECT_TRUE(StepUntil([&] { return client->eventQueue->get_Count() == 0 && !client->isProcessing; }));
        return client;
    }
    static bool Drive(const char* verb, const char* arguments)
    {
        return foundation::DriveStandIn(attribution::kControlName, verb, arguments);
    }
};

TEST_F(AttrivaBeaconTest, ALocationIsReportedAndTheAnswersFirstBracketedListMonitored)
{
    struct Case
    {
        const char* answer;
        size_t monitored;
    };
    // The list may sit at any depth under data: the second row finds two beacons in data.x.list. A
    // list outside data, as in the fifth row, counts for nothing, and broken or empty answers
    // leave no beacon monitored.
    const Case cases[] = {
        {R"({"data":{"beacons":[{"uuid":"U-1","major":"1","minor":"2","name":"door"}]}})", 1},
        {R"({"data":{"x":{"list":[{"uuid":"U-2"},{"uuid":"U-3"}]}}})", 2},
        {R"({"data":{"none":1}})", 0},
        {R"({"data":[1]})", 0},
        {R"({"other":[{"uuid":"U-4"}]})", 0},
        {"{broken", 0},
        {"", 0},
    };
    Ref<AttrivaClient> client = MonitoringClient();
    for (const Case& c : cases)
    {
        // Starts each row without the beacons of the one before, which could otherwise satisfy or
        // spoil its count. Monitoring then has to be started again.
        attribution::Reset();
        AttrivaStartBeaconMonitoring(false);
        Reply(kQueryPath, c.answer);
        const size_t before = CountTo(kQueryPath);
        ASSERT_TRUE(Drive("locate", "48.8584 2.2945"));
        ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kQueryPath, before + 1); })) << c.answer;
        StepFor(0.5);
        EXPECT_EQ(attribution::GetMonitoringState().beacons.size(), c.monitored) << c.answer;
    }
    const Ref<brisol::JsonDictionary> report = Body(RequestsTo(kQueryPath)[0]);
    EXPECT_THAT(Keys(report), ElementsAre(Names::kKeyDeviceId, Names::kKeyAction, Names::kKeyData,
                                          Names::kKeyAppId, Names::kKeyClientTag, Names::kKeyClientRelease));
    // Coordinates travel as texts with six decimals, so 48.8584 becomes 48.858400.
    EXPECT_EQ(TextOf(report, Names::kKeyData), R"({"latitude":"48.858400","longitude":"2.294500"})");

    // A location without a longitude sends it empty; one that is no JSON nothing.
    const size_t before = CountTo(kQueryPath);
    // Queued by hand, since the locate verb is given both coordinates and could not produce this
    // message.
    QueueNativeSendMessage(Names::kReceiverName, "iBeaconDeviceLocationCallback",
                           R"({"latitude":"1.000000"})");
    QueueNativeSendMessage(Names::kReceiverName, "iBeaconDeviceLocationCallback", "not json");
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kQueryPath, before + 1); }));
    StepFor(0.5);
    // Two messages were queued but only one request may result, the one for the readable location.
    EXPECT_EQ(CountTo(kQueryPath), before + 1);
    EXPECT_EQ(TextOf(Body(RequestsTo(kQueryPath).back()), Names::kKeyData),
              R"({"latitude":"1.000000","longitude":""})");
}

TEST_F(AttrivaBeaconTest, ACrossingIsHandedToTheGameThenPostedOnceAsText)
{
    Ref<AttrivaClient> client = MonitoringClient();
    // The crossing driven below gives only the identifier, the two numbers and the direction. The
    // name door in the expected text comes from this list.
    AttrivaMonitorBeacons(R"([{"uuid":"U-1","major":"7","minor":"3","name":"door"}])");
    std::vector<std::string> heard;
    AttrivaClient::set_BeaconCrossingCallback(brisol::MakeClosure<AttrivaClient::BeaconCrossingHandler>(
        [](std::vector<std::string>* into, Ref<brisol::String> text) { into->push_back(Utf8(text)); },
        &heard));
    // A failed reply is what would provoke a second attempt if crossings were retried.
    Reply(kEventPath, "", 500);
    const size_t before = CountTo(kEventPath);
    ASSERT_TRUE(Drive("cross", "U-1 7 3 entry"));
    ASSERT_TRUE(StepUntil([&] { return ArrivedAt(kEventPath, before + 1); }));
    const std::string crossing =
        R"({"beaconMajor":"7","beaconMinor":"3","beaconName":"door","beaconUUID":"U-1","boundaryAction":"entry"})";
    EXPECT_THAT(heard, ElementsAre(crossing));
    const Ref<brisol::JsonDictionary> report = Body(RequestsTo(kEventPath).back());
    EXPECT_EQ(TextOf(report, Names::kKeyAction), Names::kActionBeaconCrossing);
    // The crossing goes as a text inside the report, not as an object.
    brisol::Ref<brisol::Object> data;
    ASSERT_TRUE(report->TryGetValue(Text(Names::kKeyData), data));
    // The class is checked separately because TextOf also turns an object into JSON text and could
    // not tell the two apart.
    EXPECT_EQ(data->GetClass(), brisol::ClassOf<brisol::String>());
    EXPECT_EQ(TextOf(report, Names::kKeyData), crossing);
    // Failed, it is not queued nor tried again.
    StepFor(40.0);
    EXPECT_EQ(CountTo(kEventPath), before + 1);
    // A retry still waiting would not show in the request count, but it would show here.
    EXPECT_EQ(client->eventQueue->get_Count(), 0);
}
} // namespace
